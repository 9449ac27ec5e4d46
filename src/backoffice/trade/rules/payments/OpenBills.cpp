/*
 * Finds the bills a payment can still settle and turns the chosen ones into payment lines.
 * OpenBillsWhere builds the base condition for one party, OpenBillSearchCondition narrows it by
 * day range and bill number, and ImportOpenBills copies rows of the resulting query into the
 * lines. The conditions are only built here, not run, and they expect the bill table under the
 * alias a. PayOrderNo on the lines, filled from PDOrderNo, is what marks a bill as already
 * imported.
 */
#include "backoffice/trade/rules/payments/OpenBills.h"

#include "backoffice/frame/routines/desk/DeskQueries.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/trade/rules/payments/PayBillTexts.h"

#include <utility>

namespace tvx::trade {

namespace {

// Line column <- open-bill column.
const QList<std::pair<QString, QString>> &copiedColumns()
{
    // Both amounts are copied as stored, signs included, so that AutoAllot can later work out the
    // open part from the line alone.
    static const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("PayOrderNo"), QStringLiteral("PDOrderNo")},
        {QStringLiteral("PDOrderDate"), QStringLiteral("OrderDate")},
        {QStringLiteral("PDRelateOrderNo"), QStringLiteral("BillOrderNo")},
        {QStringLiteral("CollateType"), QStringLiteral("CollateType")},
        {QStringLiteral("StoreName"), QStringLiteral("StoreName")},
        {QStringLiteral("PDOperator"), QStringLiteral("Operator")},
        {QStringLiteral("PDCheckMan"), QStringLiteral("CheckMan")},
        {QStringLiteral("PDCheckDate"), QStringLiteral("CheckDate")},
        {QStringLiteral("PDDptNAme"), QStringLiteral("DepartMentName")},
        {QStringLiteral("PDEployName"), QStringLiteral("EmployeeName")},
        {QStringLiteral("TableType"), QStringLiteral("TableType")},
        {QStringLiteral("NeedPayAmount"), QStringLiteral("NeedPayAmount")},
        {QStringLiteral("RealPayAmount"), QStringLiteral("RealPayAmount")},
    };
    return columns;
}

// Compares the numbers exactly, and sees lines appended earlier in the same import as well.
bool hasLineFor(const db::DataSet &lines, const QString &billNo)
{
    for (int row = 0; row < lines.rowCount(); ++row)
        if (lines.value(row, QStringLiteral("PayOrderNo")).toString() == billNo)
            return true;
    return false;
}

} // namespace

frame::SqlCondition OpenBillsWhere(TradeSide side, const QString &partyNo)
{
    // Absolute values let return bills with negative amounts qualify: -50 needed with -20 paid is
    // open because 50 > 20. Null amounts count as 0, so a bill without any payment yet is open,
    // while one that needs 0 is not.
    return {QStringLiteral("a.CheckFlag = 1 AND COALESCE(a.RedFlag, 0) <> 1 AND COALESCE(a.HasRed, 0) <> 1 AND "
                           "ABS(COALESCE(a.NeedPayAmount, 0)) > ABS(COALESCE(a.PayAmount, 0) + COALESCE(a.AdjustAmount, 0)) "
                           "AND a.%1 = :OpenPartyNo")
                .arg(posting::tradeTables(side).partyKey),
            {{QStringLiteral("OpenPartyNo"), partyNo}}};
}

Result<frame::SqlCondition> OpenBillSearchCondition(TradeSide side, const db::Dialect &dialect,
                                                    const frame::SqlCondition &where, const OpenBillSearch &search)
{
    if (!search.begin.isValid() || !search.end.isValid())
        return Result<frame::SqlCondition>::failure(payBillTexts(side).datesMissing);
    // A search text of blanks only is trimmed to nothing and adds no restriction on the number.
    const QString part = search.orderNoPart.trimmed();
    return frame::JoinConditions(
        {where,
         frame::DayRangeCondition(dialect, QStringLiteral("a.OrderDate"), search.begin, search.end,
                                  QStringLiteral("OpenDay")),
         part.isEmpty() ? frame::SqlCondition{}
                        : frame::ContainsCondition(dialect, QStringLiteral("a.PDOrderNo"), part,
                                                   QStringLiteral("OpenOrderNo"))});
}

Status ImportOpenBills(db::DataSet &lines, const db::DataSet &openBills, const QList<int> &chosenRows,
                       QStringList &alreadyImported)
{
    for (int row : chosenRows) {
        const QString billNo = openBills.value(row, QStringLiteral("PDOrderNo")).toString();
        // A row chosen twice is appended once; its second turn finds the new line and reports the
        // number as already imported.
        if (hasLineFor(lines, billNo)) {
            alreadyImported << billNo;
            continue;
        }
        if (!lines.append())
            return Status::failure(QStringLiteral("The line of bill %1 could not be added.").arg(billNo));
        // Columns the lines' data set doesn't have are left out instead of failing the import.
        for (const auto &[lineColumn, openColumn] : copiedColumns())
            if (lines.hasField(lineColumn))
                lines.setValue(lineColumn, openBills.value(row, openColumn));
        const QVariant real = openBills.value(row, QStringLiteral("RealPayAmount"));
        const double need = openBills.value(row, QStringLiteral("NeedPayAmount")).toDouble();
        // The line starts out paying the whole open part: 100 needed with 30 paid proposes 70.
        lines.setValue(QStringLiteral("NowCollated"), real.isNull() ? need : need - real.toDouble());
        lines.setValue(QStringLiteral("Adjust"), 0.0);
        // A failure ends the import at this row; lines posted for earlier rows stay in the data
        // set.
        if (Status st = lines.post(); !st)
            return st;
    }
    return {};
}

} // namespace tvx::trade
