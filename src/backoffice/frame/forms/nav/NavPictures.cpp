/*
 * Supplies the pictures of the navigation form from three sources: files in the Image folder, the
 * icon theme and drawings made in code. LoadImageFile reports a missing file as a null pixmap,
 * which tells callers to use the next source. TileGlyph goes through all three, while the header
 * drawings are the last resort for NavHeader. Everything here needs a running GUI application, as
 * pixmaps and icons do.
 */
#include "backoffice/frame/forms/nav/NavPictures.h"

#include "shared/routines/ProgramFolder.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

namespace tvx::frame {

namespace {

constexpr int GlyphSide = 48;
const QSize HeaderButtonSize(90, 30);
const QSize HeaderSize(1024, 72);

// A plain sheet, for a theme without the icon asked for.
QPixmap drawnSheet()
{
    QPixmap pixmap(GlyphSide, GlyphSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 230), 2));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(10, 6, 28, 36), 3, 3);
    // Three lines of text, at y = 16, 24 and 32.
    for (int y = 16; y <= 32; y += 8)
        p.drawLine(16, y, 32, y);
    return pixmap;
}

} // namespace

QPixmap LoadImageFile(const QString &relativePath)
{
    const QString path = ImageFolder() + relativePath;
    // A folder or an absent file gives a null pixmap without an attempt to load it.
    if (!QFileInfo(path).isFile())
        return {};
    return QPixmap(path);
}

QIcon ThemeIcon(const QString &name)
{
    // Sessions without a desktop (offscreen, a bare window manager) name no theme, or one
    // without these icons: the program's own theme steps in.
    static const bool themeSet = [] {
        // The icon "folder" serves as the probe for a usable theme. The check runs once, at the
        // first call, and its outcome holds for the rest of the run.
        if (QIcon::hasThemeIcon(QStringLiteral("folder")))
            return true;
        // The icon folders join the search paths before the theme is named, without repeating
        // those already listed.
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString &folder :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!paths.contains(folder))
                paths << folder;
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    Q_UNUSED(themeSet);
    return QIcon::fromTheme(name);
}

// For folder "CGGL" and index 3 the file is CGGL/3.png below the Image folder. Without it the
// theme icon is used, and without that the drawn sheet, so the result is never null for want of a
// file.
QPixmap TileGlyph(const QString &folder, int index, const QString &themeIcon)
{
    QPixmap file = LoadImageFile(folder + QLatin1Char('/') + QString::number(index) + QStringLiteral(".png"));
    if (!file.isNull())
        return file;
    const QIcon icon = ThemeIcon(themeIcon);
    if (!icon.isNull())
        return icon.pixmap(GlyphSide, GlyphSide);
    return drawnSheet();
}

QPixmap DrawnHeaderButton(const QString &caption, const QString &themeIcon, bool hot)
{
    QPixmap pixmap(HeaderButtonSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, HeaderButtonSize.height());
    // The fill is translucent, so the header background shows through; a hovered button is more
    // opaque.
    fill.setColorAt(0, hot ? QColor(255, 255, 255, 150) : QColor(255, 255, 255, 60));
    fill.setColorAt(1, hot ? QColor(255, 255, 255, 90) : QColor(255, 255, 255, 20));
    p.setPen(QPen(QColor(255, 255, 255, hot ? 220 : 120), 1));
    p.setBrush(fill);
    // The pen is one pixel wide and centred on the outline, so the half-pixel inset keeps the
    // border within the 90 by 30 pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, HeaderButtonSize.width() - 1, HeaderButtonSize.height() - 1), 6, 6);
    const QIcon icon = ThemeIcon(themeIcon);
    if (!icon.isNull())
        p.drawPixmap(5, 5, icon.pixmap(20, 20));
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(hot);
    p.setFont(font);
    p.setPen(hot ? QColor(0x10, 0x30, 0x60) : Qt::white);
    // The icon covers x = 5 to 25, and the caption is centred between 28 and 88.
    p.drawText(QRect(28, 0, HeaderButtonSize.width() - 30, HeaderButtonSize.height()), Qt::AlignCenter, caption);
    return pixmap;
}

QPixmap DrawnHeaderBackground()
{
    QPixmap pixmap(HeaderSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, HeaderSize.width(), HeaderSize.height());
    fill.setColorAt(0, QColor(0x1d, 0x4e, 0x89));
    fill.setColorAt(0.6, QColor(0x2f, 0x86, 0xc8));
    fill.setColorAt(1, QColor(0x5a, 0xa8, 0xe0));
    // A new pixmap starts with undefined content, so the gradient has to cover all of it.
    p.fillRect(pixmap.rect(), fill);
    // a few soft waves give the band some depth
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        // The waves start at heights 39.6, 50.4 and 61.2 of 72, with an opacity of 18, 26 and 34
        // out of 255. Each is filled down to the lower edge, so they overlap and the band grows
        // lighter towards the bottom.
        const qreal base = HeaderSize.height() * (0.55 + 0.15 * i);
        wave.moveTo(0, base);
        wave.cubicTo(HeaderSize.width() * 0.3, base - 30, HeaderSize.width() * 0.6, base + 25, HeaderSize.width(), base - 10);
        wave.lineTo(HeaderSize.width(), HeaderSize.height());
        wave.lineTo(0, HeaderSize.height());
        wave.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 18 + 8 * i));
        p.drawPath(wave);
    }
    return pixmap;
}

} // namespace tvx::frame
