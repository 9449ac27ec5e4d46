/*
 * Builds the description of a stock bill from its header table's name, and reads header fields as
 * trimmed text for checks and postings.
 */
#include "backoffice/stock/rules/StockBillKind.h"

#include "backoffice/bills/rules/BillDocument.h"

namespace tvx::stock {

bills::BillKind StockBillKind(const QString &caption, const QString &moduleNo, const QString &headerTable)
{
    bills::BillKind kind;
    kind.caption = caption;
    kind.moduleNo = moduleNo;
    kind.headerTable = headerTable;
    // Each name builds on the one before, so the order matters: CKLose gives CKLoseDetail, then
    // CKLoseDetailCS, and the last key becomes SQLCKLoseDetailCS.
    kind.linesTable = headerTable + QStringLiteral("Detail");
    kind.csTable = kind.linesTable + QStringLiteral("CS");
    kind.headerKey = QStringLiteral("SQL") + kind.headerTable;
    kind.linesKey = QStringLiteral("SQL") + kind.linesTable;
    kind.csKey = QStringLiteral("SQL") + kind.csTable;
    kind.billName = headerTable;
    // The postings read the stored bill; the checks before them read the same rows.
    kind.reloadBeforeAudit = true;
    return kind;
}

QString HeaderText(const bills::BillDocument &bill, const QString &field)
{
    return bill.header.isEmpty() ? QString() : bill.header.value(0, field).toString().trimmed();
}

} // namespace tvx::stock
