/*
 * Condenses POS lines into balance groups in two passes. The first puts each line into the sales
 * or the return map by the sign of its quantity and merges equal lines; the second adds the bills'
 * deductions to the groups, which needs the first to be complete. appendGroups then turns each map
 * into BalanceGroup values and checks the colour/size sums. A line without a header or a sum that
 * doesn't match fails the whole call, with no partial list.
 */
#include "backoffice/trade/rules/daybalance/PosSaleGroups.h"

#include <QHash>

#include <cmath>
#include <map>
#include <tuple>

namespace tvx::trade {

namespace {

// Prices and discounts compare as stored, to four decimals.
qint64 fixed4(double value) { return std::llround(value * 10000.0); }

using LineKey = std::tuple<QString, qint64, qint64, QString>;
using ColorSizeKey = std::pair<QString, QString>;

struct LineSum {
    GroupLine line;
    std::map<ColorSizeKey, double> colorSizes;
};

struct GroupSum {
    std::map<LineKey, LineSum> lines;
    double deduction = 0;
};

using SideGroups = std::map<BalanceKey, GroupSum>;

// The sign turns the values of returns positive: quantity -2 and amount -50 with sign -1 add 2 and
// 50.
void addLine(GroupSum &group, const PosSaleLine &pos, double sign)
{
    // Prices 9.99991 and 9.99992 both give the key 99999 and so share one sum.
    LineSum &sum = group.lines[{pos.goodsNo, fixed4(pos.price), fixed4(pos.discount), pos.memo}];
    GroupLine &line = sum.line;
    // An empty goodsNo marks a sum that operator[] has just created; its first line supplies price
    // and discount unrounded.
    if (line.goodsNo.isEmpty()) {
        line.goodsNo = pos.goodsNo;
        line.price = pos.price;
        line.discount = pos.discount;
        line.memo = pos.memo;
    }
    line.quantity += sign * pos.quantity;
    line.amount += sign * pos.amount;
    line.ckAmount += sign * pos.ckAmount;
    if (!pos.colorNo.isEmpty() && !pos.sizeNo.isEmpty())
        sum.colorSizes[{pos.colorNo, pos.sizeNo}] += sign * pos.quantity;
}

Status appendGroups(const SideGroups &groups, BalanceSide side, QList<BalanceGroup> &out)
{
    for (const auto &[key, sum] : groups) {
        if (sum.lines.empty())
            continue;
        BalanceGroup group{side, key, {}, 0, sum.deduction};
        for (const auto &[lineKey, lineSum] : sum.lines) {
            GroupLine line = lineSum.line;
            double colorSizeTotal = 0;
            for (const auto &[cs, quantity] : lineSum.colorSizes) {
                line.colorSizes.append({cs.first, cs.second, quantity});
                colorSizeTotal += quantity;
            }
            // Lines with and without colour/size can share a sum: 2 pieces with them and 1 without
            // give 2 against 3 and fail. Comparing at four decimals absorbs floating-point noise.
            if (!line.colorSizes.isEmpty() && fixed4(colorSizeTotal) != fixed4(line.quantity))
                return Status::failure(InconsistentDataText() +
                                       QStringLiteral("(goods %1 of %2)").arg(line.goodsNo, key.day.toString(Qt::ISODate)));
            group.amount += line.amount;
            group.lines.append(line);
        }
        out.append(group);
    }
    return {};
}

} // namespace

double GroupLine::origPrice() const
{
    // Price 10 at discount 30 gives 33.3333, rounded to 33.333. Replacing 0 avoids a division by
    // zero.
    const double base = discount == 0 ? 100.0 : discount;
    return std::round(price * 100.0 / base * 1000.0) / 1000.0;
}

QString InconsistentDataText() { return QStringLiteral("The data is found inconsistent. "); }

Result<QList<BalanceGroup>> GroupPosSales(const QList<PosBillHeader> &bills, const QList<PosSaleLine> &lines)
{
    // The pointers refer into `bills`, so the hash must not outlive that list.
    QHash<QString, const PosBillHeader *> byNo;
    for (const PosBillHeader &bill : bills)
        byNo.insert(bill.billNo, &bill);
    SideGroups sales;
    SideGroups returns;
    QHash<QString, bool> hasSalesLine;
    for (const PosSaleLine &line : lines) {
        const PosBillHeader *bill = byNo.value(line.billNo);
        if (!bill)
            return Result<QList<BalanceGroup>>::failure(
                QStringLiteral("The POS line of bill %1 has no bill header.").arg(line.billNo));
        const BalanceKey key{bill->day, bill->storeNo, bill->employeeNo};
        // A quantity of 0 counts as a sale.
        const bool returned = line.quantity < 0;
        addLine(returned ? returns[key] : sales[key], line, returned ? -1.0 : 1.0);
        // A new entry starts as false, so a bill with returns only ends as false, and a single
        // sales line makes it true for good.
        hasSalesLine[line.billNo] |= !returned;
    }
    for (const PosBillHeader &bill : bills) {
        const BalanceKey key{bill.day, bill.storeNo, bill.employeeNo};
        const bool returnsOnly = hasSalesLine.contains(bill.billNo) && !hasSalesLine.value(bill.billNo);
        SideGroups &side = returnsOnly ? returns : sales;
        // Unlike operator[], find adds no empty group for a bill that has no lines.
        if (auto found = side.find(key); found != side.end())
            found->second.deduction += bill.adjustAmount;
    }
    QList<BalanceGroup> groups;
    if (Status st = appendGroups(sales, BalanceSide::Sales, groups); !st)
        return Result<QList<BalanceGroup>>::failure(st.error());
    if (Status st = appendGroups(returns, BalanceSide::Return, groups); !st)
        return Result<QList<BalanceGroup>>::failure(st.error());
    return groups;
}

} // namespace tvx::trade
