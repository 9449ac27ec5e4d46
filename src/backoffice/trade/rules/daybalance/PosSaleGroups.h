#pragma once

#include "platform/db/Result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <tuple>

namespace tvx::trade {

// A POS bill taken by a daily balance: its day, warehouse, shopping guide and deduction.
struct PosBillHeader {
    QString billNo;
    QDate day;
    QString storeNo;
    QString employeeNo;
    double adjustAmount = 0;
};

// A POS line as the till stored it: a negative quantity is a returned goods.
struct PosSaleLine {
    QString billNo;
    QString goodsNo;
    QString colorNo;
    QString sizeNo;
    double quantity = 0;
    double price = 0;
    double discount = 100;
    double amount = 0;
    double ckAmount = 0;
    QString memo;
};

enum class BalanceSide { Sales, Return };

// The documents of a daily balance are made per sales day, warehouse and shopping guide;
// bills without a guide form their own group.
struct BalanceKey {
    QDate day;
    QString storeNo;
    QString employeeNo;
    bool operator<(const BalanceKey &other) const
    {
        return std::tie(day, storeNo, employeeNo) < std::tie(other.day, other.storeNo, other.employeeNo);
    }
};

struct GroupColorSize {
    QString colorNo;
    QString sizeNo;
    double quantity = 0;
};

// The POS lines of one group summed by goods, price, discount and memo; quantities and
// amounts of the return side are positive.
struct GroupLine {
    QString goodsNo;
    double price = 0;
    double discount = 100;
    QString memo;
    double quantity = 0;
    double amount = 0;
    double ckAmount = 0;
    QList<GroupColorSize> colorSizes;
    // The price before the discount, to three decimals; a discount of 0 counts as 100.
    double origPrice() const;
};

struct BalanceGroup {
    BalanceSide side = BalanceSide::Sales;
    BalanceKey key;
    QList<GroupLine> lines;
    double amount = 0;     // sum of the lines' amounts
    double deduction = 0;  // the AdjustAmount of the group's bills
};

// The groups of the sales side (in day, warehouse, guide order) followed by those of the
// return side. A bill's deduction is counted once: on its sales group, or on its return
// group when it returned goods only. Colour/size rows are summed per line and must add up
// to the line's quantity; lines without colour or size carry none.
Result<QList<BalanceGroup>> GroupPosSales(const QList<PosBillHeader> &bills, const QList<PosSaleLine> &lines);

// The message of colour/size rows that do not add up to their line.
QString InconsistentDataText();

} // namespace tvx::trade
