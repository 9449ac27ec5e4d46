#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::excel {
class Sheet;
}

namespace tvx::bills {

// The two worksheet layouts of bill lines: one row per goods and colour with a quantity column
// per size ("Size XL", "Non-Size"), or one row per goods, colour and size with its "Quantity".
enum class SheetLayout { SizeAcross, LinePerSize };

inline const char *const NonColorName = "Non-Color";
inline const char *const NonSizeName = "Non-Size";

// A goods and colour the sheet names (a row that is not skipped); an empty colour cell names
// "Non-Color".
struct ImportGoodsRow {
    int line = 0;  // the row's number in the sheet, the header being 1
    QString goodsCode;
    QString goodsName;
    QString baseUnit;
    QString colorName;
};

// One quantity that becomes an addition to the bill; an empty size names "Non-Size".
struct ImportCell {
    int line = 0;
    QString goodsCode;
    QString colorName;
    QString sizeName;
    double quantity = 0;
};

struct ImportedSheet {
    QList<ImportGoodsRow> goodsRows;
    QList<ImportCell> cells;
    QStringList sizeColumns;  // size names of the size-across sheet's columns
    QStringList badLines;     // "Line 7: ...", the rest of the sheet still read
};

// Reads a sheet of the layout; rows whose trimmed code is empty or "Total" are skipped. The
// size-across sheet gives no cell for an empty or 0 quantity; the line-per-size sheet gives one
// for every row. A sheet without the layout's columns is refused with a message naming the
// sheet and the missing column.
Result<ImportedSheet> ReadImportSheet(const excel::Sheet &sheet, SheetLayout layout);

} // namespace tvx::bills
