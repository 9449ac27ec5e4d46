#pragma once

#include "shared/routines/SqlCondition.h"

#include <QDate>
#include <QString>

namespace tvx::db {
class Dialect;
}

namespace tvx::frontdesk {

// The search of the cashier log. A pair of days counts only when both are valid dates.
struct ShiftLogSearch {
    QDate takeOverFrom;
    QDate takeOverTo;
    QDate handOverFrom;
    QDate handOverTo;
    QString shopName;    // part of the shop's name
    QString cashierName; // part of the cashier's name
};

// The shift records with their shop's name and their cashier's code and name; "%s" takes
// the condition.
QString ShiftLogSql();

// The condition of a search: whole days between the two days of each pair, names that
// contain the typed text. All values are parameters.
frame::SqlCondition ShiftLogCondition(const ShiftLogSearch &search, const db::Dialect &dialect);

} // namespace tvx::frontdesk
