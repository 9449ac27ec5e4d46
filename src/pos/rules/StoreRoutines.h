#pragma once

#include "platform/db/Result.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tvx::pos {

class PosConnections;

// The little reads and writes every point-of-sale window makes. `onServer` chooses the
// central book (when it is open) over the local file; values travel as parameters, and
// table and column names are refused unless they are plain names.

// The central book's clock in linked-net mode, the terminal's clock off-net.
Result<QDateTime> GetPosServerTime(PosConnections &stores);

// The largest value of the column on the work mode's store, 0 when there is none.
Result<qint64> GetMaxValue(PosConnections &stores, const QString &table, const QString &column);

// The text of `resultColumn` of the first row whose key column holds the value; empty when none.
Result<QString> LookupFieldValueOn(PosConnections &stores, bool onServer, const QString &table, const QString &keyColumn,
                                   const QVariant &keyValue, const QString &resultColumn);
Result<bool> RecordExistsOn(PosConnections &stores, bool onServer, const QString &table, const QString &keyColumn,
                            const QVariant &value);
// The number of rows deleted.
Result<int> DeleteRecordOn(PosConnections &stores, bool onServer, const QString &table, const QString &keyColumn,
                           const QVariant &value);

} // namespace tvx::pos
