#pragma once

#include <QString>
#include <QStringList>

namespace tvx::bills {

// How the audit stamps CheckDate: with the time of day or the date alone.
enum class StampKind { DateTime, DateOnly };

// What tells one kind of bill from another to the shared document code: where its rows come
// from and go to, which line column makes a row non-blank, which line sums the header keeps.
struct BillKind {
    QString caption;         // window caption, used in the operation log
    QString moduleNo;        // window name ("frmCWExpense")
    QString headerKey;       // dictionary keys of the SQL texts
    QString linesKey;
    QString csKey;           // empty: the bill has no colour/size rows
    QString headerTable;
    QString linesTable;
    QString csTable;
    QString billName;        // numbering series
    QString blankColumn = QStringLiteral("GoodsNo");
    QStringList sumColumns;  // line columns whose totals go to the same-named header column
    QStringList footerColumns;  // the line grid's footer: the first says "Total", the others sum
    QStringList negatedColumns;  // amounts and quantities a red copy carries negated, on all its rows
    StampKind auditStamp = StampKind::DateTime;
    // The audit reads the stored bill again before it posts (false: it posts what is shown).
    bool reloadBeforeAudit = false;
    // Whether the bill has a red reversal (and its header the RedFlag and HasRed columns).
    bool reversible = true;

    bool hasColorSizeRows() const { return !csTable.isEmpty(); }
};

} // namespace tvx::bills
