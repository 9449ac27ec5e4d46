#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::bills {

// Single columns of one stored bill header, read and written by number. Table and column
// are the calling code's constants, never operator input; the values travel as parameters.
// Each runs in the caller's transaction when there is one.

// Sets `field` of the header `billNo` of `table` to the text `value`.
Status SetBillFieldValue(db::Connection &connection, const QString &table, const QString &billNo, const QString &value,
                         const QString &field);
// `field` of the header `billNo` as text; empty when there is no such bill.
Result<QString> GetBillFieldValue(db::Connection &connection, const QString &table, const QString &field,
                                  const QString &billNo);
// True when the flag column of the header `billNo` is 1; false without the bill.
Result<bool> GetBillFlag(db::Connection &connection, const QString &table, const QString &flagField,
                         const QString &billNo);
// True when the first bill of `table` made from `sourceBillNo` (its BillOrderNo) has the flag
// set; false when no bill was made from it.
Result<bool> GetSourceBillFlag(db::Connection &connection, const QString &table, const QString &flagField,
                               const QString &sourceBillNo);

} // namespace tvx::bills
