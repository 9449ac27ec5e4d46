#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// The maintenance of the data dictionary by the SQL editor: its entries (XTSqlData) and their
// grid columns (XTSqlField), held in memory until saved. The SQL texts decide what every
// window reads, so only the system administrator writes them; the routines that write check
// that themselves.

// The groups an entry belongs to, as its DataType names them.
const QStringList &SqlEntryTypes();

// The entries of one type, editable, by DataNo; with `search`, only those whose DataNo or
// Name contains it (letters compared without regard to case, "%" and "_" as typed).
Result<db::DataSet> OpenSqlEntries(db::Connection &connection, const QString &dataType, const QString &search = {});

// The column rows of every entry of the type, by DataNo and SerialNo; the editor shows those
// of one entry at a time.
Result<db::DataSet> OpenSqlEntryFields(db::Connection &connection, const QString &dataType);

// The result fields of an SQL text of the dictionary, learnt without reading a row: its
// condition placeholder is filled with a false condition, or one is appended to a text without
// it. The text must be one statement and runs read-only (db::queryReadOnly), so it changes
// nothing; one that writes or gives no fields fails.
Result<QStringList> SqlResultFields(db::Connection &connection, const QString &sql);

// Replaces the column rows of the entry `dataNo` by one per field, in order, with the default
// settings: SerialNo 1, 2, ..., the field name as title, width 0, visible, neither read-only,
// fixed nor key. Refused when the data set refuses to post a row.
Status ReplaceEntryFields(db::DataSet &fields, const QString &dataNo, const QStringList &fieldNames);

// Moves the column rows of an entry whose key was changed to the new key.
void MoveEntryFields(db::DataSet &fields, const QString &oldDataNo, const QString &newDataNo);

// Writes the entries and then their column rows in one transaction. Changed column rows whose
// operator settings are empty (CClientName, ClientWidth, ClientVisibleFlag) get the defaults
// (SqCFieldName, FieldWidth, VisibleFlag) first; set ones are kept. A failure rolls back and
// keeps every edit for another attempt.
Status SaveSqlDictionary(db::Connection &connection, const LoginContext &login, db::DataSet &entries,
                         db::DataSet &fields);

// Deletes an entry with its column rows, in one transaction.
Status DeleteSqlEntry(db::Connection &connection, const LoginContext &login, const QString &dataNo);

} // namespace tvx::frame
