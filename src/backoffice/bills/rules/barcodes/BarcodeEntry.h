#pragma once

#include "backoffice/bills/rules/lines/GoodsLine.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::bills {

class LineArithmetic;

// What a scanned quantity counts as: moved goods in every bill but the stocktaking bill
// "frmCKCheck", where it is counted stock (RealQuantity) beside the book stock.
enum class BarcodeCount { Moved, Counted };
BarcodeCount BarcodeCountOf(const QString &moduleNo);

// Barcodes into the lines of a goods bill: each barcode raises the line of its goods (or fills
// the current line with the goods) and the colour/size row of its colour and size, so that the
// line's quantity stays the sum of its rows.
class BarcodeEntry {
public:
    BarcodeEntry(LineArithmetic &arithmetic, GoodsLineSources &sources, int cutFirst, int cutLast,
                 BarcodeCount count);

    // Adds `qty` of the barcode (cut first); false when no active goods has it, and nothing
    // changed then.
    Result<bool> AddBarcodeQty(const QString &barCode, double qty);
    // The same on the first line without goods (a line appended when every line has one); a
    // found barcode leaves the cursor on the line after the one it changed, with an empty line
    // always at the end.
    Result<bool> AddBarcodeLine(const QString &barCode, double qty);

private:
    Status addMoved(int serialNo, const db::DataSet &found, double qty);
    Status addCounted(int serialNo, const db::DataSet &found, double qty);
    // The colour/size row of the line, colour and size made current; false when there is none.
    bool locateRow(int serialNo, const QString &colorNo, const QString &sizeNo);
    Status appendRow(int serialNo, const db::DataSet &found);

    LineArithmetic &m_arithmetic;
    GoodsLineSources &m_sources;
    int m_cutFirst;
    int m_cutLast;
    BarcodeCount m_count;
};

} // namespace tvx::bills
