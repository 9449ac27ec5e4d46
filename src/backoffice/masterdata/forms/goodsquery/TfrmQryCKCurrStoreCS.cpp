/*
 * Shows current stock in a size matrix, with a photo panel that follows the current row. The base
 * class loads the rows and calls beforeOpen and afterOpen around the load. Between the two,
 * m_opening makes showPhoto return at once, so row changes caused by the load fetch no photos.
 * Afterwards one call brings the panel up to date.
 */
#include "backoffice/masterdata/forms/goodsquery/TfrmQryCKCurrStoreCS.h"

#include "backoffice/masterdata/rules/GoodsPhotos.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QToolBar>

namespace tvx::masterdata {

TfrmQryCKCurrStoreCS::TfrmQryCKCurrStoreCS(QWidget *parent)
    : TfrmSizeMatrixQuery(SizeMatrixKind::CurrentStock, parent), m_photo(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Current stock list(Color&Size)"));
    setMDataSQL(QStringLiteral("SQLsQryCKCurrStoreCS"));
    addFilterBox("edtGoodsName", QStringLiteral("Goods Name"),
                 {QStringLiteral("GoodsName"), QStringLiteral("商品名称"), FilterTest::Contains, {}, {}});
    addFilterBox("edtStoreName", QStringLiteral("Warehouse"),
                 {QStringLiteral("StoreName"), QStringLiteral("调入仓库名称"), FilterTest::Equals, {}, {}});
    auto *code = addFilterBox("edtGoodsCode", QStringLiteral("Goods Code"),
                              {QStringLiteral("GoodsCode"), QStringLiteral("Goods Code"), FilterTest::Contains, {}, {}});
    // The base class reads these two boxes to decide which size columns to show. The name box is
    // looked up by object name, so it must already have been added under exactly that name.
    setGoodsBoxes(code, findChild<QLineEdit *>(QStringLiteral("edtGoodsName")));
    addGoodsTypeBox("edtGoodsType", QStringLiteral("Goods Type"), QStringLiteral("f.AutoCode"));

    m_photo->setObjectName(QStringLiteral("imgPhoto"));
    m_photo->setFixedWidth(220);
    m_photo->setScaledContents(true);
    m_photo->setFrameShape(QFrame::Box);
    m_photo->hide();
    addSidePanel(m_photo);

    auto *photo = new QAction(QStringLiteral("Show photo"), this);
    photo->setObjectName(QStringLiteral("actShowPhoto"));
    connect(photo, &QAction::triggered, this, &TfrmQryCKCurrStoreCS::TogglePhoto);
    suitbHead()->insertAction(tvxAction().bQuit, photo);
    connect(dbgReport(), &grid::DataGrid::rowDoubleClicked, this, &TfrmQryCKCurrStoreCS::TogglePhoto);
    // This connects to the selection model the view has at this moment. Giving the view another
    // model would replace it, and the photo would stop following the rows.
    connect(dbgReport()->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showPhoto(); });
}

void TfrmQryCKCurrStoreCS::afterOpen()
{
    // The flag has to drop before the call, since showPhoto does nothing while it is set.
    m_opening = false;
    showPhoto();
}

void TfrmQryCKCurrStoreCS::TogglePhoto()
{
    // Visibility changes first because showPhoto skips a hidden panel. Opening the panel therefore
    // loads the photo, and closing it loads nothing.
    m_photo->setVisible(!m_photo->isVisible());
    showPhoto();
}

void TfrmQryCKCurrStoreCS::showPhoto()
{
    if (m_opening || !m_photo->isVisible())
        return;
    db::Connection *db = connection();
    const db::DataSet &rows = dtsReport();
    QPixmap picture;
    if (db && rows.currentRow() >= 0) {
        auto jpeg = LoadPhoto(*db, rows.text(QStringLiteral("GoodsNo")), rows.text(QStringLiteral("ColorNo")));
        if (jpeg && !jpeg->isEmpty())
            picture.loadFromData(*jpeg, "JPG");
    }
    // The picture is null without a connection, a current row, a stored photo or readable JPEG
    // data. Clearing the label then keeps the previous row's photo from standing beside the wrong
    // goods.
    if (picture.isNull())
        m_photo->clear();
    else
        m_photo->setPixmap(picture);
}

} // namespace tvx::masterdata
