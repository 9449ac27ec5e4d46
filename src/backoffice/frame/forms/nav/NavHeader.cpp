/*
 * Paints the header band of the navigation form and manages its logo, picture buttons and pop-up
 * menu. Pictures are read from the Image folder, with a drawn one standing in for a file that does
 * not load. The constructor creates the buttons before loadPictures fills them, and placeButtons
 * runs again after each load and resize. The child widgets belong to the header and go with it.
 */
#include "backoffice/frame/forms/nav/NavHeader.h"

#include "backoffice/frame/forms/nav/NavPictures.h"
#include "platform/ui/TImageEx.h"
#include "shared/routines/ProgramFolder.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace tvx::frame {

namespace {

constexpr int ButtonTop = 4;
constexpr int ButtonGap = 2;
const QString BackgroundFile = QStringLiteral("MainTop.jpg");

// A row's position ties it to the accessor of the same index in the class, so row 0 has to stay
// imgGS. The loops run over m_buttons, which needs a row here for each of its five places.
struct ButtonPictures {
    const char *name;
    const char *file;      // normal picture; the hover picture adds "1"
    const char *caption;   // of the drawn picture
    const char *themeIcon;
};

// From left to right.
constexpr ButtonPictures Buttons[] = {
    {"imgGS", "NET", "Web site", "web-browser"},
    {"imgQQ", "QQ", "Support", "user-available"},
    {"imgHelp", "Help", "Help", "help-browser"},
    {"imgLT", "bbs", "Forum", "system-users"},
    {"imgYS", "Color", "Colours", "applications-graphics"},
};

QPixmap pictureOr(const QString &file, const QPixmap &drawn)
{
    const QPixmap loaded = LoadImageFile(file);
    return loaded.isNull() ? drawn : loaded;
}

} // namespace

NavHeader::NavHeader(QWidget *parent) : QWidget(parent), m_logo(new QLabel(this)), m_popup(new QMenu(this))
{
    setObjectName(QStringLiteral("suiImagePanel1"));
    setFixedHeight(BandHeight);
    m_logo->setObjectName(QStringLiteral("imgLogo"));
    // The logo spans the band, but the buttons are created after it and so lie above it.
    m_logo->setGeometry(0, 0, 1024, BandHeight);
    m_logo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        auto *button = new ui::TImageEx(this);
        button->setObjectName(QLatin1String(Buttons[i].name));
        button->resize(90, 30);
        button->setAutoSize(true);
        button->setStretch(true);
        button->setTransparent(true);
        m_buttons[i] = button;
    }
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    loadPictures();
}

void NavHeader::loadPictures()
{
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        const ButtonPictures &b = Buttons[i];
        const QString caption = QString::fromUtf8(b.caption);
        const QString icon = QLatin1String(b.themeIcon);
        // a hovered button shows its hover picture and gets the normal one back on leaving
        ui::TImageEx *button = m_buttons[i];
        const QPixmap normal = pictureOr(QLatin1String(b.file) + QStringLiteral(".png"), DrawnHeaderButton(caption, icon, false));
        const QPixmap hot = pictureOr(QLatin1String(b.file) + QStringLiteral("1.png"), DrawnHeaderButton(caption, icon, true));
        button->setHotPicture(hot);
        button->setPicture(button->isActive() ? hot : normal);
    }
    m_background = pictureOr(BackgroundFile, DrawnHeaderBackground());
    // The buttons size themselves to their pictures, so they are placed only after loading.
    placeButtons();
    update();
}

// The picture is copied beside the target first, so a failed copy leaves the old background in
// place.
void NavHeader::replaceBackground(const QString &path)
{
    const QString target = ImageFolder() + BackgroundFile;
    if (!path.isEmpty() && QImageReader(path).canRead() && QDir().mkpath(ImageFolder())) {
        const QString copy = target + QStringLiteral(".new");
        // QFile::copy does not overwrite, so a leftover from an earlier attempt has to go first.
        QFile::remove(copy);
        // the old picture goes only once the new one is in place beside it
        if (QFile::copy(path, copy)) {
            // QFile::rename refuses an existing target as well.
            QFile::remove(target);
            if (!QFile::rename(copy, target))
                QFile::remove(copy);
        }
    }
    // Read again in either case, so the band shows what the folder now holds.
    m_background = pictureOr(BackgroundFile, DrawnHeaderBackground());
    update();
}

void NavHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_background);
}

void NavHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void NavHeader::contextMenuEvent(QContextMenuEvent *event) { m_popup->popup(event->globalPos()); }

// The buttons keep to the top right edge, side by side in their order.
void NavHeader::placeButtons()
{
    // Works from the right: with a width of 1024 and buttons 90 wide, the last one lands at x =
    // 932, the one before at 840 and the first at 564.
    int right = width() - ButtonGap;
    for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it) {
        ui::TImageEx *button = *it;
        right -= button->width();
        button->move(right, ButtonTop);
        right -= ButtonGap;
    }
}

} // namespace tvx::frame
