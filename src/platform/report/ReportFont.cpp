/*
 * Builds the QFont for a stored font description, its size taken in points.
 */
#include "platform/report/ReportFont.h"

namespace tvx::report {

QFont ReportFont::toFont() const
{
    QFont font(family);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

} // namespace tvx::report
