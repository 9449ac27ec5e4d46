/*
 * Draws a picture scaled and placed by its option flags, and swaps in a second picture while the
 * mouse is over the control. The shown picture sits in one field: entering parks the normal one
 * aside, and leaving puts it back. Option changes, a new shown picture and hover changes all go
 * through one private step that resizes if asked, sets the paint attribute and schedules a
 * repaint. Painting then works out the target rectangle afresh.
 */
#include "platform/ui/TImageEx.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace tvx::ui {

namespace {

constexpr int DefaultSide = 105;
constexpr int HoverShift = 2;

} // namespace

TImageEx::TImageEx(QWidget *parent) : QWidget(parent) { resize(DefaultSide, DefaultSide); }

void TImageEx::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    pictureChanged();
}

void TImageEx::setHotPicture(const QPixmap &picture) { m_hotPicture = picture; }

void TImageEx::setStretch(bool on)
{
    if (m_stretch == on)
        return;
    m_stretch = on;
    pictureChanged();
}

void TImageEx::setCenter(bool on)
{
    if (m_center == on)
        return;
    m_center = on;
    pictureChanged();
}

void TImageEx::setProportional(bool on)
{
    if (m_proportional == on)
        return;
    m_proportional = on;
    pictureChanged();
}

void TImageEx::setTransparent(bool on)
{
    if (m_transparent == on)
        return;
    m_transparent = on;
    pictureChanged();
}

void TImageEx::setAutoSize(bool on)
{
    if (m_autoSize == on)
        return;
    m_autoSize = on;
    pictureChanged();
}

QSize TImageEx::sizeHint() const { return m_autoSize && !m_picture.isNull() ? m_picture.size() : size(); }

void TImageEx::pictureChanged()
{
    if (m_autoSize && m_picture.width() > 0 && m_picture.height() > 0)
        resize(m_picture.size());
    // An opaque control paints every pixel itself, so Qt need not paint what lies below.
    const bool opaque = !m_picture.isNull() && !m_transparent && !m_picture.hasAlphaChannel() && m_stretch &&
                        !m_proportional;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    update();
}

QRect TImageEx::destRect() const
{
    int w = m_picture.width();
    int h = m_picture.height();
    const int cw = width();
    const int ch = height();
    // Proportional without stretch only shrinks a picture too large for the control; with stretch
    // it also enlarges a small one.
    if (m_stretch || (m_proportional && (w > cw || h > ch))) {
        if (m_proportional && w > 0 && h > 0) {
            const double ratio = double(w) / h;
            // The longer side is fitted first and the other follows from the ratio; if that
            // overflows, the other side is fitted instead. A 200x100 picture in a 105x105 control
            // becomes 105x52; in a 200x50 control the height 100 is too much, so it becomes
            // 100x50.
            if (w > h) {
                w = cw;
                h = int(cw / ratio);
                if (h > ch) {
                    h = ch;
                    w = int(ch * ratio);
                }
            } else {
                h = ch;
                w = int(ch * ratio);
                if (w > cw) {
                    w = cw;
                    h = int(cw / ratio);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    QRect rect(0, 0, w, h);
    // Centred in 105x105, the 105x52 result lands at (0, 26), and at (-2, 24) while hovered.
    if (m_center)
        rect.translate((cw - w) / 2, (ch - h) / 2);
    if (m_active)
        rect.translate(-HoverShift, -HoverShift);
    return rect;
}

void TImageEx::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(destRect(), m_picture);
}

void TImageEx::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_tmpPicture = m_picture;
    m_picture = m_hotPicture;
    // The cursor is the application's, as for every picture button of the program.
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
    m_active = true;
    pictureChanged();
    emit activeChange(true);
}

void TImageEx::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_picture = m_tmpPicture;
    m_tmpPicture = QPixmap();
    // Leaving gives back the default cursor, whatever another part of the program had set.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_active = false;
    pictureChanged();
    emit activeChange(false);
}

void TImageEx::mousePressEvent(QMouseEvent *event)
{
    // The signal carries the live event, valid only during this call, so a receiver must be
    // connected directly.
    emit mousePressed(event);
    // accepted, so the release comes back here
    event->accept();
}

void TImageEx::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the pressed widget even when the pointer has left it, so releasing
    // outside cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

} // namespace tvx::ui
