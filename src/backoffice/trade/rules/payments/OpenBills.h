#pragma once

#include "backoffice/posting/TradeSide.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "shared/routines/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::db {
class Dialect;
}

namespace tvx::trade {

using posting::TradeSide;

// The open bills of one party that a payment (receipt) can settle: its audited stock and
// expense bills, neither red nor reversed, not yet fully paid. The dictionary's open-bill
// query (alias a) offers PDOrderNo, OrderDate, TableType, NeedPayAmount, RealPayAmount, the
// party column and the state and paid columns the condition reads. Every value is bound;
// the parameters are named OpenPartyNo, OpenDayFrom/To and OpenOrderNo.
frame::SqlCondition OpenBillsWhere(TradeSide side, const QString &partyNo);

// What the picker's search row asks for beside the party's open bills.
struct OpenBillSearch {
    QDate begin; // OrderDate from begin to end, by calendar day
    QDate end;
    QString orderNoPart; // trimmed; when not empty PDOrderNo contains it
};

// A search without two valid dates is refused with the side's text.
Result<frame::SqlCondition> OpenBillSearchCondition(TradeSide side, const db::Dialect &dialect,
                                                    const frame::SqlCondition &where, const OpenBillSearch &search);

// Appends a payment line for each chosen row of the open bills, in order: the bill, its
// date, source bill, settle type, warehouse, operator, auditor, department and seller, its
// kind and amounts, NowCollated its open part and Adjust 0. A bill that already has a line
// is skipped and its number goes to `alreadyImported`.
Status ImportOpenBills(db::DataSet &lines, const db::DataSet &openBills, const QList<int> &chosenRows,
                       QStringList &alreadyImported);

// The rows the lines show after an import: padding up to this many.
inline constexpr int ImportedLineRows = 20;

} // namespace tvx::trade
