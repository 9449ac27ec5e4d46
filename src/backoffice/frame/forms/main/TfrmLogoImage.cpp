/*
 * Paints the branding pictures in code: a diagonal gradient, a hanger emblem on the left, and a
 * title over a subtitle on its right. All measures are shares of the requested size, so one
 * routine serves the three pictures, which differ in colours, title and emblem share. The getters
 * return references to cached pixmaps, so asking for another size changes what an earlier
 * reference shows. The texts are painted in, so the software name must be in the login context
 * before a first call.
 */
#include "backoffice/frame/forms/main/TfrmLogoImage.h"

#include "backoffice/frame/routines/common/SystemNames.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/ui/GradientFill.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace tvx::frame {

namespace {

const QString ProductName = QStringLiteral("Tovex");

// The emblem of the product: a coat hanger in a circle.
void paintEmblem(QPainter &p, const QRectF &box, const QColor &colour)
{
    // Save and restore keep the emblem's pen, brush and antialiasing from reaching the caller's
    // later drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, box.width() / 18.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The circle is drawn one pen width inside the box, because half the stroke lies outside its
    // path. A box of 180 has a pen of 10 and a circle 160 wide, which leaves 5 free on each side.
    p.drawEllipse(box.adjusted(pen.widthF(), pen.widthF(), -pen.widthF(), -pen.widthF()));
    const QPointF c = box.center();
    const qreal w = box.width();
    QPainterPath hanger;
    // One stroke from the tip of the hook over its curve to the neck, then down the right
    // shoulder, along the bar and back up to the neck. Smaller y values lie higher.
    hanger.moveTo(c.x() - w * 0.06, c.y() - w * 0.18);
    hanger.cubicTo(c.x() - w * 0.06, c.y() - w * 0.30, c.x() + w * 0.10, c.y() - w * 0.30, c.x() + w * 0.06,
                   c.y() - w * 0.16);
    hanger.lineTo(c.x(), c.y() - w * 0.06);
    hanger.lineTo(c.x() + w * 0.30, c.y() + w * 0.14);
    hanger.lineTo(c.x() - w * 0.30, c.y() + w * 0.14);
    hanger.lineTo(c.x(), c.y() - w * 0.06);
    p.drawPath(hanger);
    p.restore();
}

// The largest font up to `pixelSize` in which `text` fits `width`.
QFont fitted(QFont font, int pixelSize, const QString &text, qreal width)
{
    // Shrinks by a tenth in whole numbers, for example 33, 29, 26, 23. Above 8 the division always
    // takes off at least 1, so the loop ends.
    for (; pixelSize > 8; pixelSize = pixelSize * 9 / 10) {
        font.setPixelSize(pixelSize);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            break;
    }
    // Holds the floor of 8 also when the starting size was smaller. At that size the text may
    // still be wider than `width`.
    font.setPixelSize(qMax(8, pixelSize));
    return font;
}

QPixmap paintPicture(const QSize &size, const QColor &top, const QColor &bottom, const QColor &ink,
                     const QString &title, const QString &subtitle, qreal emblemShare)
{
    // A painter cannot work on a null pixmap, so an empty size returns one unpainted.
    if (size.isEmpty())
        return {};
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    // A new pixmap has undefined contents, so the gradient covers its whole area before anything
    // else is drawn.
    ui::FillGradient(p, pixmap.rect(), fill);
    const qreal h = size.height();
    // For 320 x 120 and a share of 0.7 the emblem is a square of 84 at (19.2, 18). The text then
    // starts at 116 and is 184.8 wide, and the title is tried from 33 pixels downwards.
    const QRectF emblem(size.width() * 0.06, h * (1 - emblemShare) / 2, h * emblemShare, h * emblemShare);
    paintEmblem(p, emblem, ink);
    const qreal left = emblem.right() + size.width() * 0.04;
    const QRectF text(left, emblem.top(), size.width() * 0.94 - left, emblem.height());
    p.setPen(ink);
    QFont big = p.font();
    big.setBold(true);
    p.setFont(fitted(big, int(emblem.height() * 0.4), title, text.width()));
    // The title stands on the middle line of the text area and the subtitle starts at 56 percent
    // of its height, so they keep apart whatever size the title ends up with.
    p.drawText(text.adjusted(0, 0, 0, -text.height() * 0.5), Qt::AlignLeft | Qt::AlignBottom, title);
    QFont small = p.font();
    small.setBold(false);
    small.setPixelSize(qMax(8, int(emblem.height() * 0.12)));
    p.setFont(small);
    p.drawText(text.adjusted(0, text.height() * 0.56, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle);
    return pixmap;
}

QString editionLine() { return ProductName + QStringLiteral(" ") + GetEditionName(ProgramEditionNo); }

} // namespace

TfrmLogoImage::TfrmLogoImage(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("frmLogoImage")); }

const QPixmap &TfrmLogoImage::imgZorv_ClothingManagementSoftware()
{
    // The logo has one fixed size, so being null is enough to tell that it has not been painted
    // yet.
    if (m_logo.isNull())
        m_logo = paintPicture({320, 120}, QColor(0x1d, 0x4e, 0x89), QColor(0x2f, 0x86, 0xc8), QColor(255, 255, 255, 230),
                              ProductName, context().SoftwareName, 0.7);
    return m_logo;
}

const QPixmap &TfrmLogoImage::imgZorv_Welcome(const QSize &size)
{
    // A null pixmap measures 0 x 0, so this comparison also covers the first call.
    if (m_welcome.size() != size)
        m_welcome = paintPicture(size, QColor(0x16, 0x3a, 0x66), QColor(0x3b, 0x9a, 0xd9), QColor(255, 255, 255, 230),
                                 editionLine(), context().SoftwareName, 0.45);
    return m_welcome;
}

const QPixmap &TfrmLogoImage::imgZorv_Background(const QSize &size)
{
    if (m_background.size() != size)
        m_background = paintPicture(size, QColor(0xf2, 0xf6, 0xfb), QColor(0xb4, 0xcf, 0xe8),
                                    QColor(0x1d, 0x4e, 0x89, 150), editionLine(), context().SoftwareName, 0.3);
    return m_background;
}

void TfrmLogoImage::LoadImage(const QString &strSoftwareName, QLabel *image)
{
    if (strSoftwareName == QLatin1String("Zorv Clothing Chain Stores Management Software"))
        image->setPixmap(imgZorv_ClothingManagementSoftware());
}

TfrmLogoImage &frmLogoImage()
{
    // The application object owns the holder and deletes it. QPointer then turns null, so a later
    // call makes a new holder instead of using a dangling pointer.
    static QPointer<TfrmLogoImage> holder;
    if (!holder)
        holder = new TfrmLogoImage(qApp);
    return *holder;
}

} // namespace tvx::frame
