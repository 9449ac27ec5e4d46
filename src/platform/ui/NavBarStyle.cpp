/*
 * Turns a style item into style sheet text by joining a gradient between its two colours, a font
 * shorthand and a text colour.
 */
#include "platform/ui/NavBarStyle.h"

namespace tvx::ui {

namespace {

// The opacity comes from `alpha` alone; an alpha held by `color` itself is ignored.
QString rgba(QColor color, int alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

const char *direction(GradientMode mode)
{
    switch (mode) {
    case GradientMode::Horizontal:
        return "x1:0, y1:0, x2:1, y2:0";
    case GradientMode::ForwardDiagonal:
        return "x1:0, y1:0, x2:1, y2:1";
    case GradientMode::BackwardDiagonal:
        return "x1:1, y1:0, x2:0, y2:1";
    // Leaves the switch for the final return, which thus also serves a value outside the
    // enumeration.
    case GradientMode::Vertical:
        break;
    }
    return "x1:0, y1:0, x2:0, y2:1";
}

} // namespace

QString StyleSheetOf(const NavBarStyle &style)
{
    QString font;
    if (style.font.bold())
        font += QStringLiteral("bold ");
    // pixelSize() is -1 for a font set in points, so such a font is written by its point size.
    if (style.font.pixelSize() > 0)
        font += QStringLiteral("%1px ").arg(style.font.pixelSize());
    else
        font += QStringLiteral("%1pt ").arg(style.font.pointSizeF());
    font += QStringLiteral("\"%1\"").arg(style.font.family());
    QString sheet = QStringLiteral("background: qlineargradient(%1, stop:0 %2, stop:1 %3); font: %4; color: %5;")
                        .arg(QLatin1String(direction(style.gradient)), rgba(style.backColor, style.alpha),
                             rgba(style.backColor2, style.alpha2), font, style.fontColor.name());
    if (style.font.underline())
        sheet += QStringLiteral(" text-decoration: underline;");
    return sheet;
}

} // namespace tvx::ui
