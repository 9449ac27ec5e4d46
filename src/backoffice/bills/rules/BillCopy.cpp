#include "backoffice/bills/rules/BillCopy.h"

#include "backoffice/bills/rules/BillDocument.h"

#include <QSet>

namespace tvx::bills {

namespace {

// Columns that belong to the stored bill's history rather than to what it says.
const QSet<QString> &historyColumns()
{
    static const QSet<QString> columns{
        "orderno",   "orderdate", "operator",  "checkflag",      "checkman",     "checkdate",  "redflag",
        "redman",    "reddate",   "hasred",    "finishflag",     "billorderno",  "relatedorderno",
        "orderserialno", "payamount", "adjustamount", "instoreqty", "outstoreqty", "returnqty"};
    return columns;
}

// Copies every column that is not history from the rows shown in `from` into `to`, which is
// positioned on an editable row.
void copyValues(const db::DataSet &from, int row, db::DataSet &to)
{
    for (int c = 0; c < from.fieldCount(); ++c) {
        const QString &name = from.field(c).name;
        if (!historyColumns().contains(name.toLower()) && to.hasField(name))
            to.setValue(name, from.value(row, name));
    }
}

} // namespace

Status CopyIntoNewBill(BillDocument &bill)
{
    const db::DataSet header = bill.header;
    const db::DataSet lines = bill.lines;
    if (Status st = bill.startNew(); !st)
        return st;
    if (!header.isEmpty()) {
        bill.header.first();
        copyValues(header, 0, bill.header);
        if (Status st = bill.header.post(); !st)
            return st;
    }
    for (int row = 0; row < lines.rowCount(); ++row) {
        bill.lines.append();
        copyValues(lines, row, bill.lines);
        if (Status st = bill.lines.post(); !st)
            return st;
    }
    bill.lines.first();
    return {};
}

} // namespace tvx::bills
