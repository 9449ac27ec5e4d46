/*
 * Shows one JPEG and lets the user replace, remove or export it. setPhoto sets the goods, colour
 * and bytes that the buttons then work on. Add and Delete both end in store, which writes to the
 * database first and only then updates the picture and emits photoChanged. SaveAs works from the
 * bytes in memory and touches no database.
 */
#include "backoffice/masterdata/forms/photos/PhotoBox.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/masterdata/rules/GoodsPhotos.h"
#include "shared/routines/MessageBoxes.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::masterdata {

PhotoBox::PhotoBox(QWidget *parent)
    : QWidget(parent), m_picture(new QLabel(this)), m_add(new QPushButton(QStringLiteral("Add"), this)),
      m_delete(new QPushButton(QStringLiteral("Delete"), this)), m_saveAs(new QPushButton(QStringLiteral("Save as"), this)),
      m_open(new QFileDialog(this)), m_save(new QFileDialog(this))
{
    m_picture->setObjectName(QStringLiteral("imgPhoto"));
    m_picture->setMinimumSize(200, 200);
    // The picture is stretched to the label's size, without regard to its proportions.
    m_picture->setScaledContents(true);
    m_picture->setFrameShape(QFrame::Box);
    m_add->setObjectName(QStringLiteral("SpeedButton1"));
    m_delete->setObjectName(QStringLiteral("SpeedButton2"));
    m_saveAs->setObjectName(QStringLiteral("SpeedButton3"));
    // Inside a dialog, push buttons are auto-default, so Enter could otherwise press one of these.
    for (QPushButton *b : {m_add, m_delete, m_saveAs})
        b->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, &PhotoBox::Add);
    connect(m_delete, &QPushButton::clicked, this, &PhotoBox::Delete);
    connect(m_saveAs, &QPushButton::clicked, this, &PhotoBox::SaveAs);

    m_open->setObjectName(QStringLiteral("OpenPictureDialog1"));
    m_open->setAcceptMode(QFileDialog::AcceptOpen);
    m_open->setFileMode(QFileDialog::ExistingFile);
    m_open->setNameFilters({QStringLiteral("All (*.jpg *.jpeg *.bmp)"), QStringLiteral("JPEG Image File (*.jpg)"),
                            QStringLiteral("JPEG Image File (*.jpeg)"), QStringLiteral("Bitmaps (*.bmp)")});
    m_open->setOption(QFileDialog::DontUseNativeDialog);
    m_save->setObjectName(QStringLiteral("SavePictureDialog1"));
    m_save->setAcceptMode(QFileDialog::AcceptSave);
    m_save->setNameFilter(QStringLiteral("JPEG Image File (*.jpg)"));
    // A name typed without an extension gets this one: "red" is saved as "red.jpg".
    m_save->setDefaultSuffix(QStringLiteral("jpg"));
    m_save->setOption(QFileDialog::DontUseNativeDialog);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_saveAs);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture, 1);
    layout->addLayout(buttons);
    // Starts with no goods, which turns the three buttons off.
    setPhoto({}, {}, {});
}

void PhotoBox::setPhoto(const QString &goodsNo, const QString &colorNo, const QByteArray &jpeg)
{
    m_goodsNo = goodsNo;
    m_colorNo = colorNo;
    m_jpeg = jpeg;
    // The goods number alone decides; a goods without a picture keeps its buttons on.
    const bool row = !goodsNo.isEmpty();
    m_add->setEnabled(row);
    m_delete->setEnabled(row);
    m_saveAs->setEnabled(row);
    showPicture();
}

void PhotoBox::showPicture()
{
    QPixmap picture;
    // Bytes that can't be decoded leave the pixmap null, so they clear the label just as an empty
    // array does.
    if (!m_jpeg.isEmpty())
        picture.loadFromData(m_jpeg, "JPG");
    if (picture.isNull())
        m_picture->clear();
    else
        m_picture->setPixmap(picture);
}

void PhotoBox::store(const QByteArray &jpeg)
{
    if (!frame::DMFM().hasConnection())
        return;
    // On failure the old bytes and picture stay, and photoChanged isn't emitted, so listeners keep
    // what the database still holds.
    if (const Status stored = StorePhoto(frame::DMFM().PADOConnetion1(), m_goodsNo, m_colorNo, jpeg); !stored) {
        frame::ShowErrorBox(stored.error());
        return;
    }
    m_jpeg = jpeg;
    showPicture();
    emit photoChanged(m_jpeg);
}

void PhotoBox::Add()
{
    // The tests run left to right, so the file dialog doesn't open unless a goods is set.
    if (m_goodsNo.isEmpty() || m_open->exec() != QDialog::Accepted || m_open->selectedFiles().isEmpty())
        return;
    // The dialog also offers bitmaps, so the file is turned into JPEG data before it is stored;
    // m_jpeg and showPicture expect that format.
    auto jpeg = PictureFileAsJpeg(m_open->selectedFiles().constFirst());
    if (!jpeg) {
        frame::ShowErrorBox(jpeg.error());
        return;
    }
    store(*jpeg);
}

void PhotoBox::Delete()
{
    if (m_goodsNo.isEmpty())
        return;
    // Any answer but Yes keeps the photo.
    if (frame::ShowMessage({QStringLiteral("hint"), QStringLiteral("Aure sure to delete this photo?"), frame::MessageIcon::Question,
                            frame::MessageButtons::YesNo, frame::MessageAnswer::No})
        != frame::MessageAnswer::Yes)
        return;
    // An empty array stands for "no photo" and takes the same path as a new picture, so
    // photoChanged reports it as empty.
    store({});
}

void PhotoBox::SaveAs()
{
    // Without picture data the button does nothing, even though it is enabled for any goods.
    if (m_jpeg.isEmpty() || m_save->exec() != QDialog::Accepted || m_save->selectedFiles().isEmpty())
        return;
    QFile file(m_save->selectedFiles().constFirst());
    // A write that returns anything but the full size, including -1 for an error, is reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m_jpeg) != m_jpeg.size())
        frame::ShowErrorBox(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
}

} // namespace tvx::masterdata
