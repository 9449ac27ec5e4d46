/*
 * Shows the photos of one goods colour by colour. setGoods fills the colour list from the database
 * and selects the first entry; that selection signals colorChosen, which loads the picture and
 * hands it to the photo box. The goods number is kept between the two, so it must be set before a
 * colour is selected.
 */
#include "backoffice/masterdata/forms/photos/GoodsPhotoPage.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/masterdata/forms/photos/PhotoBox.h"
#include "backoffice/masterdata/rules/GoodsPhotos.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QHBoxLayout>
#include <QListWidget>

namespace tvx::masterdata {

GoodsPhotoPage::GoodsPhotoPage(QWidget *parent)
    : QWidget(parent), m_colors(new QListWidget(this)), m_photo(new PhotoBox(this))
{
    setObjectName(QStringLiteral("tsPhoto"));
    m_colors->setObjectName(QStringLiteral("lstColors"));
    m_colors->setMaximumWidth(200);
    connect(m_colors, &QListWidget::currentRowChanged, this, &GoodsPhotoPage::colorChosen);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_colors);
    layout->addWidget(m_photo, 1);
}

void GoodsPhotoPage::setGoods(const QString &goodsNo)
{
    m_goodsNo = goodsNo;
    m_colors->clear();
    // Emptied before the early returns below, so that a failure never leaves the previous goods'
    // picture on show.
    m_photo->setPhoto({}, {}, {});
    if (goodsNo.isEmpty() || !frame::DMFM().hasConnection())
        return;
    db::Connection &db = frame::DMFM().PADOConnetion1();
    // Must precede the query, which reads JBGoodsPhoto: a colour without a row there would not be
    // listed.
    if (const Status added = AddMissingPhotoRows(db); !added) {
        frame::ShowErrorBox(added.error());
        return;
    }
    auto colors = db.query(QStringLiteral("SELECT p.ColorNo, c.ColorCode, c.ColorName FROM JBGoodsPhoto p "
                                          "JOIN JBColor c ON c.ColorNo = p.ColorNo WHERE p.GoodsNo = :GoodsNo ORDER BY c.ColorCode"),
                           {{QStringLiteral("GoodsNo"), goodsNo}});
    if (!colors) {
        frame::ShowErrorBox(colors.error());
        return;
    }
    for (int row = 0; row < colors->rowCount(); ++row) {
        auto *item = new QListWidgetItem(colors->valueAt(row, 1).toString() + QStringLiteral("  ") + colors->valueAt(row, 2).toString(),
                                         m_colors);
        // The colour number travels with the item, because the text shows only code and name.
        item->setData(Qt::UserRole, colors->valueAt(row, 0));
    }
    if (m_colors->count() > 0)
        m_colors->setCurrentRow(0);
}

void GoodsPhotoPage::colorChosen(int row)
{
    // The row is -1 when the list has no current item.
    if (row < 0 || !frame::DMFM().hasConnection()) {
        m_photo->setPhoto({}, {}, {});
        return;
    }
    const QString colorNo = m_colors->item(row)->data(Qt::UserRole).toString();
    auto jpeg = LoadPhoto(frame::DMFM().PADOConnetion1(), m_goodsNo, colorNo);
    // A colour without a picture still passes its goods number, which keeps the buttons on so that
    // a first photo can be added.
    m_photo->setPhoto(m_goodsNo, colorNo, jpeg.valueOr({}));
}

} // namespace tvx::masterdata
