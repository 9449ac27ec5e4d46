/*
 * Turns a scanned barcode into quantities on two linked levels of a goods bill: the line of the
 * goods and, under that line's SerialNo, the row of its colour and size. A scan is cut, looked up,
 * matched to an existing line or used to fill the current one, and then added on both levels by
 * the same amount. The steps work through the cursors of shared data sets, so each depends on the
 * row that the step before it made current.
 */
#include "backoffice/bills/rules/barcodes/BarcodeEntry.h"

#include "backoffice/bills/rules/barcodes/BarcodeLookup.h"
#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "backoffice/frame/routines/metadata/GoodsLookups.h"
#include "platform/db/FieldHandlers.h"
#include "platform/db/Scale.h"

namespace tvx::bills {

namespace {

const QString GoodsNo = QStringLiteral("GoodsNo");
const QString SerialNo = QStringLiteral("SerialNo");
const QString ColorNo = QStringLiteral("ColorNo");
const QString SizeNo = QStringLiteral("SizeNo");
const QString Quantity = QStringLiteral("Quantity");
const QString RealQuantity = QStringLiteral("RealQuantity");
const QString AccountQuantity = QStringLiteral("AccountQuantity");
constexpr int QuantityScale = 3;

// Rounding after each addition keeps binary fractions from piling up: 0.1 + 0.2 is stored as 0.3.
double quantity(double value) { return db::roundToScale(value, QuantityScale); }

Status refused(const QString &what)
{
    return Status::failure(QStringLiteral("The scanned quantity could not be written into %1.").arg(what));
}

// Writes fields of the current row, the first refusal kept.
struct RowWriter {
    db::DataSet &rows;
    bool ok = true;
    void set(const QString &field, const QVariant &value)
    {
        // A field the data set lacks is skipped and does not count as a refusal. After the first
        // refusal nothing more is written.
        if (ok && rows.hasField(field))
            ok = rows.setValue(field, value);
    }
};

// The first line without goods becomes current; false when every line has goods.
bool goToBlankLine(db::DataSet &lines)
{
    const int goods = lines.fieldIndex(GoodsNo);
    for (int row = 0; row < lines.rowCount(); ++row) {
        if (lines.valueAt(row, goods).toString().isEmpty())
            return lines.setCurrentRow(row);
    }
    return false;
}

} // namespace

BarcodeCount BarcodeCountOf(const QString &moduleNo)
{
    return moduleNo == QLatin1String("frmCKCheck") ? BarcodeCount::Counted : BarcodeCount::Moved;
}

BarcodeEntry::BarcodeEntry(LineArithmetic &arithmetic, GoodsLineSources &sources, int cutFirst, int cutLast,
                           BarcodeCount count)
    : m_arithmetic(arithmetic), m_sources(sources), m_cutFirst(cutFirst), m_cutLast(cutLast), m_count(count)
{
}

Result<bool> BarcodeEntry::AddBarcodeQty(const QString &barCode, double qty)
{
    const QString code = CutBarcode(barCode, m_cutFirst, m_cutLast);
    auto found = LookupBarcode(m_sources.connection, code);
    if (!found)
        return Result<bool>::failure(found.error());
    // The lookup comes before any write, so an unknown barcode leaves the lines untouched.
    if (found->isEmpty())
        return false;
    db::DataSet &lines = m_arithmetic.lines();
    int serialNo = 0;
    // A match also becomes the current line, which addMoved and addCounted then write to. A blank
    // line chosen by AddBarcodeLine stays blank in that case.
    if (lines.locate(GoodsNo, found->value(GoodsNo))) {
        serialNo = lines.value(SerialNo).toInt();
    } else {
        // FillGoodsLine puts the goods on the current line and returns the serial number that its
        // colour/size rows are stored under.
        auto filled = FillGoodsLine(m_arithmetic, *found, code, m_sources);
        if (!filled)
            return Result<bool>::failure(filled.error());
        serialNo = *filled;
    }
    const Status added = m_count == BarcodeCount::Counted ? addCounted(serialNo, *found, qty)
                                                           : addMoved(serialNo, *found, qty);
    if (!added)
        return Result<bool>::failure(added.error());
    return true;
}

Result<bool> BarcodeEntry::AddBarcodeLine(const QString &barCode, double qty)
{
    db::DataSet &lines = m_arithmetic.lines();
    if (!goToBlankLine(lines) && !lines.append())
        return Result<bool>::failure(QStringLiteral("The next line could not be started."));
    auto added = AddBarcodeQty(barCode, qty);
    // An unknown barcode returns here with the cursor still on the blank line, ready for the next
    // scan.
    if (!added || !*added)
        return added;
    if (!lines.next() && !lines.append())
        return Result<bool>::failure(QStringLiteral("The next line could not be started."));
    // Covers a next() that succeeds but leaves the cursor past the last row.
    if (lines.eof() && !lines.append())
        return Result<bool>::failure(QStringLiteral("The next line could not be started."));
    return true;
}

bool BarcodeEntry::locateRow(int serialNo, const QString &colorNo, const QString &sizeNo)
{
    db::DataSet &cs = m_sources.colorSizes;
    // Columns resolved once: a bill of many lines is searched on every scan.
    const int serial = cs.fieldIndex(SerialNo);
    const int color = cs.fieldIndex(ColorNo);
    const int size = cs.fieldIndex(SizeNo);
    for (int row = 0; row < cs.rowCount(); ++row) {
        // Goods are not compared: the serial number already ties the row to one line, and each
        // line holds one goods.
        if (int(cs.numberAt(row, serial)) == serialNo && cs.valueAt(row, color).toString() == colorNo
            && cs.valueAt(row, size).toString() == sizeNo)
            return cs.setCurrentRow(row);
    }
    return false;
}

Status BarcodeEntry::appendRow(int serialNo, const db::DataSet &found)
{
    db::DataSet &cs = m_sources.colorSizes;
    if (!cs.append())
        return refused(QStringLiteral("a new colour/size row"));
    RowWriter row{cs};
    // The bill's OrderNo and the line's serial number link the new row to its line; the quantities
    // are left to the caller, because moved and counted goods fill different columns.
    row.set(QStringLiteral("OrderNo"), m_sources.header.value(QStringLiteral("OrderNo")));
    row.set(SerialNo, serialNo);
    row.set(GoodsNo, found.value(GoodsNo));
    for (const char *field : {"ColorNo", "SizeNo", "ColorName", "SizeName"})
        row.set(QString::fromLatin1(field), found.value(QString::fromLatin1(field)));
    return row.ok ? Status() : refused(QStringLiteral("a new colour/size row"));
}

Status BarcodeEntry::addMoved(int serialNo, const db::DataSet &found, double qty)
{
    db::DataSet &cs = m_sources.colorSizes;
    if (locateRow(serialNo, found.text(ColorNo), found.text(SizeNo))) {
        if (!cs.setValue(Quantity, quantity(cs.value(Quantity).toDouble() + qty)))
            return refused(QStringLiteral("the colour/size row"));
    } else {
        if (Status st = appendRow(serialNo, found); !st)
            return st;
        // appendRow left the new row current, so the scanned quantity is written straight into it.
        if (!cs.setValue(Quantity, quantity(qty)))
            return refused(QStringLiteral("the colour/size row"));
    }
    // Written as the operator would type it, so the line's arithmetic follows.
    db::DataSet &lines = m_arithmetic.lines();
    if (!lines.setValue(Quantity, quantity(lines.value(Quantity).toDouble() + qty)))
        return refused(QStringLiteral("the line"));
    return cs.post();
}

Status BarcodeEntry::addCounted(int serialNo, const db::DataSet &found, double qty)
{
    db::DataSet &cs = m_sources.colorSizes;
    db::DataSet &lines = m_arithmetic.lines();
    // RealQuantity and Quantity are both worked out here, so the handlers of these fields are
    // detached while the guard lives; otherwise one write could set off a recalculation of the
    // other.
    const auto guard = m_arithmetic.handlers().detach({RealQuantity, QStringLiteral("UnitQuantity"), Quantity});
    if (locateRow(serialNo, found.text(ColorNo), found.text(SizeNo))) {
        const double real = quantity(cs.value(RealQuantity).toDouble() + qty);
        RowWriter row{cs};
        row.set(RealQuantity, real);
        // Quantity is the difference between counted and book stock. With 10 on the books, a first
        // count of 4 gives -6; a further 3 raises the count to 7 and the difference to -3.
        row.set(Quantity, quantity(real - cs.value(AccountQuantity).toDouble()));
        if (!row.ok)
            return refused(QStringLiteral("the colour/size row"));
    } else {
        // Book stock is read only for the first scan of a colour and size, and before the row is
        // appended, so a failed query leaves no half-filled row. Later scans reuse the stored
        // AccountQuantity.
        auto stock = frame::GetStockQtyCS(m_sources.connection, m_sources.header.text(QStringLiteral("StoreNo")),
                                          found.text(GoodsNo), found.text(ColorNo), found.text(SizeNo));
        if (!stock)
            return Status::failure(stock.error());
        if (Status st = appendRow(serialNo, found); !st)
            return st;
        RowWriter row{cs};
        row.set(AccountQuantity, quantity(*stock));
        row.set(RealQuantity, quantity(qty));
        row.set(Quantity, quantity(qty - *stock));
        if (!row.ok)
            return refused(QStringLiteral("the colour/size row"));
    }
    // The line takes the same added quantity as its row, and its own difference is worked out
    // against the line's AccountQuantity, not the row's.
    const double real = quantity(lines.value(RealQuantity).toDouble() + qty);
    RowWriter line{lines};
    line.set(RealQuantity, real);
    line.set(Quantity, quantity(real - lines.value(AccountQuantity).toDouble()));
    if (!line.ok)
        return refused(QStringLiteral("the line"));
    return cs.post();
}

} // namespace tvx::bills
