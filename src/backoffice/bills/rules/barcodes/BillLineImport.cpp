/*
 * Brings an imported sheet into a bill: missing master data first, then one barcode addition per
 * cell, then the caller's save, inside one transaction. The transaction covers only the database,
 * so the rows held in memory are copied beforehand and put back on failure. Barcodes that no goods
 * has are collected in the outcome and do not stop the import.
 */
#include "backoffice/bills/rules/barcodes/BillLineImport.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/barcodes/BarcodeEntry.h"
#include "backoffice/bills/rules/barcodes/ImportMasterData.h"
#include "platform/db/Connection.h"
#include "shared/routines/DataSetRoutines.h"

namespace tvx::bills {

namespace {

// The bill's rows as they were, put back when the import fails.
struct BillRows {
    explicit BillRows(BillDocument &bill) : header(bill.header), lines(bill.lines), colorSizes(bill.colorSizes) {}
    void restore(BillDocument &bill) const
    {
        bill.header = header;
        bill.lines = lines;
        bill.colorSizes = colorSizes;
    }
    db::DataSet header;
    db::DataSet lines;
    db::DataSet colorSizes;
};

Result<ImportOutcome> addLines(BillDocument &bill, BarcodeEntry &entry, const frame::LoginContext &login,
                               const ImportedSheet &sheet, const ImportProgress &progress)
{
    using R = Result<ImportOutcome>;
    ImportMasterData master(bill.connection(), login);
    // Must come before the first cell: it creates the barcodes that the additions look up and
    // loads the codes that composedBarcode joins.
    if (Status st = master.apply(sheet); !st)
        return R::failure(st.error());
    if (Status st = frame::DeleteBlankRows(bill.lines, bill.kind().blankColumn); !st)
        return R::failure(st.error());
    ImportOutcome outcome;
    outcome.badLines = sheet.badLines;
    const int total = int(sheet.cells.size());
    for (int i = 0; i < total; ++i) {
        const QString barCode = master.composedBarcode(sheet.cells[i]);
        // The entry's own cut lengths apply to composed barcodes as well, so an entry built with
        // cuts would look up a shortened code.
        auto added = entry.AddBarcodeLine(barCode, sheet.cells[i].quantity);
        if (!added)
            return R::failure(QStringLiteral("Line %1: %2").arg(sheet.cells[i].line).arg(added.error()));
        // Counts cells, not distinct lines: two sizes of one goods raise the same line and count
        // as 2.
        if (*added)
            ++outcome.linesAdded;
        else
            outcome.notFound << barCode;
        if (progress)
            progress(i + 1, total);
    }
    return outcome;
}

} // namespace

Result<ImportOutcome> ImportBillLines(BillDocument &bill, BarcodeEntry &entry, const frame::LoginContext &login,
                                      const ImportedSheet &sheet, const std::function<Status()> &saveBill,
                                      int padRows, const ImportProgress &progress)
{
    using R = Result<ImportOutcome>;
    // Copied before anything is changed, since addLines already drops blank rows before its first
    // addition.
    const BillRows before(bill);
    const auto fail = [&](const QString &error) {
        before.restore(bill);
        return R::failure(error);
    };
    db::Transaction transaction(bill.connection());
    if (!transaction.started())
        return R::failure(transaction.beginStatus().error());
    auto outcome = addLines(bill, entry, login, sheet, progress);
    if (!outcome)
        return fail(outcome.error());
    if (Status st = saveBill(); !st)
        return fail(st.error());
    if (Status st = transaction.commit(); !st)
        return fail(st.error());
    // Padding waits until the save and commit are done, so these filler rows are not in the bill
    // while saveBill runs.
    if (Status st = frame::PadDataSetRows(bill.lines, padRows); !st)
        return R::failure(st.error());
    return outcome;
}

} // namespace tvx::bills
