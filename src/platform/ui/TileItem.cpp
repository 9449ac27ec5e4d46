/*
 * Paints one tile and turns a left click or a Return, Enter or Space key into the same signal. The
 * tile does not run its handler itself: whoever listens to the signal calls runClickHandler.
 * Setters of what is painted store the value and schedule a repaint, and painting then takes the
 * tile's own gradient and border colours where valid, else the defaults.
 */
#include "platform/ui/TileItem.h"

#include "platform/ui/TileMetrics.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace tvx::ui {

TileItem::TileItem(const QString &name, bool isLarge, QWidget *parent) : QWidget(parent), m_large(isLarge)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    // Fixed at construction, as the kind of tile does not change later: 120x120, or 248x120 for a
    // large one, which equals two standard tiles and the gap between them.
    setFixedSize(sizeHint());
}

QSize TileItem::sizeHint() const
{
    return {m_large ? TileMetrics::LargeWidth : TileMetrics::Side, TileMetrics::Side};
}

void TileItem::setText1(const QString &text)
{
    m_text1 = text;
    update();
}

void TileItem::setTextStyle(const TileTextStyle &style)
{
    m_textStyle = style;
    update();
}

void TileItem::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    update();
}

void TileItem::setColors(const TileColors &colors)
{
    m_colors = colors;
    update();
}

void TileItem::setDefaultColors(const TileColors &colors)
{
    m_defaults = colors;
    update();
}

void TileItem::setFocusedColor(const QColor &color)
{
    m_focused = color;
    update();
}

void TileItem::runClickHandler()
{
    if (m_onClick)
        m_onClick(*this);
}

QColor TileItem::shown(const QColor &own, const QColor &fallback) const { return own.isValid() ? own : fallback; }

void TileItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, a border one pixel wide falls on whole pixels instead of being smeared over
    // two by antialiasing.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    QColor begin = shown(m_colors.gradientBegin, m_defaults.gradientBegin);
    QColor end = shown(m_colors.gradientEnd, m_defaults.gradientEnd);
    if (m_hovered) {
        begin = begin.lighter(112);
        end = end.lighter(112);
    }
    fill.setColorAt(0, begin);
    fill.setColorAt(1, end);
    painter.fillRect(box, fill);

    const bool focused = hasFocus() && m_focused.isValid();
    painter.setPen(QPen(focused ? m_focused : shown(m_colors.border, m_defaults.border), focused ? 3 : 1));
    // The focus frame is 3 wide, so it moves in by one more: centred 1.5 from the edge, it covers
    // 0 to 3 and nothing is clipped.
    painter.drawRect(box.adjusted(focused ? 1 : 0, focused ? 1 : 0, focused ? -1 : 0, focused ? -1 : 0));

    const int pad = TileMetrics::Padding;
    const QRect textBox(pad, height() - pad - TileMetrics::TextHeight, width() - 2 * pad, TileMetrics::TextHeight);
    if (!m_glyph.isNull()) {
        // On a standard tile the text box starts at y 66, so a 48x48 icon goes to (36, 13). A
        // 96x48 glyph is scaled to 48x24 and goes to (36, 25).
        const QSize side = m_glyph.size().scaled(TileMetrics::GlyphSide, TileMetrics::GlyphSide, Qt::KeepAspectRatio);
        const QRect iconBox((width() - side.width()) / 2, (textBox.top() - side.height()) / 2 + pad / 2, side.width(),
                            side.height());
        painter.drawPixmap(iconBox, m_glyph);
    }
    painter.setFont(m_textStyle.font);
    painter.setPen(m_textStyle.color);
    int flags = int(m_textStyle.alignment);
    if (m_textStyle.wordWrap)
        flags |= Qt::TextWordWrap;
    painter.drawText(textBox, flags, m_text1);
}

void TileItem::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    setFocus(Qt::MouseFocusReason);
}

void TileItem::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(this);
}

void TileItem::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit clicked(this);
        return;
    default:
        // The base class ignores the key, so it travels on to the parent.
        QWidget::keyPressEvent(event);
    }
}

void TileItem::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void TileItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

} // namespace tvx::ui
