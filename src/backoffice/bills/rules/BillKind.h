#pragma once

#include <QString>
#include <QStringList>

namespace tvx::bills {

// How the audit stamps CheckDate: with the time of day or the date alone.
enum class StampKind { DateTime, DateOnly };

// How a kind of bill words the refusals of its state changes; twin bills have always worded
// them differently.
struct StateChangeTexts {
    QString emptyBill = QStringLiteral("The empty bill can not be audited!");
    QString audited = QStringLiteral("The bill  has  audited,it can not be audited again!");
    QString notAudited = QStringLiteral("The bill is not audited or has been invalided,it can not be anti-audited!");
    QString reversed = QStringLiteral("The bill has invalied,it can not be invalied again!");
};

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
    // The memo of a red copy, "%1" the reversed bill's number; some series word it their own way.
    QString redMemo = QStringLiteral("Invalided bill [%1]");
    StampKind auditStamp = StampKind::DateTime;
    // The audit reads the stored bill again before it posts (false: it posts what is shown).
    bool reloadBeforeAudit = false;
    StateChangeTexts texts;
    // Whether the bill has a red reversal (and its header the RedFlag and HasRed columns).
    bool reversible = true;

    bool hasColorSizeRows() const { return !csTable.isEmpty(); }
};

} // namespace tvx::bills
