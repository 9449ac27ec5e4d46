/*
 * Supplies the table and field names that let the same rules run on colours and on sizes, and
 * recognises the system's row by its key.
 */
#include "backoffice/masterdata/rules/ColorSizeTables.h"

namespace tvx::masterdata {

// The initialisers follow the member order of ColorSizeTables, so reordering its fields would
// silently swap names here. The returned reference stays valid.
const ColorSizeTables &colorSizeTables(ColorSizeKind kind)
{
    static const ColorSizeTables color{QStringLiteral("JBColor"),       QStringLiteral("ColorNo"),
                                       QStringLiteral("ColorCode"),     QStringLiteral("ColorName"),
                                       QStringLiteral("JBCGroup"),      QStringLiteral("CGroupNo"),
                                       QStringLiteral("CGroupName"),    QStringLiteral("JBCGroupDetail")};
    static const ColorSizeTables size{QStringLiteral("JBSize"),        QStringLiteral("SizeNo"),
                                      QStringLiteral("SizeCode"),      QStringLiteral("SizeName"),
                                      QStringLiteral("JBSGroup"),      QStringLiteral("SGroupNo"),
                                      QStringLiteral("SGroupName"),    QStringLiteral("JBSGroupDetail")};
    return kind == ColorSizeKind::Color ? color : size;
}

// Blanks around the key are ignored: " 001 " matches, "1" does not.
bool IsSystemColorSizeRow(const QString &key) { return key.trimmed() == QLatin1String(SystemColorSizeNo); }

} // namespace tvx::masterdata
