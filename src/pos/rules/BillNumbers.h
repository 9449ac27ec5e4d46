#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Result.h"

#include <QDate>
#include <QString>

namespace tvx::pos {

// The numbering series of the terminal (table QTBill of the local file): a number is the
// series' prefix, the shop's code, the series' day as yyyyMMdd and the line of that day with
// at least five digits. A new day starts again at line 1; a day earlier than the series'
// keeps counting on the series' day, so no number comes out twice. The number is taken in a
// write transaction of its own (joining the caller's): a number goes out once, also to two
// connections at the same time, and one taken and not used is lost.
// An empty number when the series does not exist.
Result<QString> GetBillNo(db::Connection &local, const QString &series, const QString &shopCode, const QDate &today);

// A new key for a table of the work mode's connection: the largest key read as a number
// plus one as plain text, "0001" for an empty table. Refused for a width of 7 or more, and
// for table or column names that are not plain names.
Result<QString> GetNewPosKeyNo(db::Connection &connection, const QString &table, const QString &keyColumn, int width);

} // namespace tvx::pos
