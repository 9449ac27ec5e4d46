#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "shared/routines/SqlCondition.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// Rows of any table written and read without table-specific code. Table and field names
// enter the statements as identifiers and are refused unless they are plain names; values
// always travel as parameters. Database errors reach the caller, which runs inside its
// own transaction and rolls it back.

// "insert into T(a,b) values(:a,:b)" over the columns that the table and the data set
// share, in the table's column order. Empty text when they share none; an error when the
// table does not exist.
Result<QString> BuildInsertSQL(db::Connection &connection, const QString &table, const db::DataSet &rows);

// The values of the current row for the statement's ":Field" placeholders; a null value
// stays null. Placeholders without a field of that name get no value, so running the
// statement reports them.
db::Params FillSQLParams(const QString &statement, const db::DataSet &rows);

// Runs the insert statement once per row, from the first row to the end, with one
// prepared statement inside one transaction (joining the caller's). An empty data set
// sends nothing. The data set is left after its last row.
Status ExecInsertRows(db::Connection &connection, const QString &insertStatement, db::DataSet &rows);

// "delete from T where <where>" (every row when where is empty); the condition's values
// travel as its parameters. Gives the number of rows deleted.
Result<int> DeleteTableRows(db::Connection &connection, const QString &table, const SqlCondition &where = {});

// Appends the rows of the source table that match `where` (every row when empty) to the
// destination table, in one transaction on the destination. Every source column with a
// same-named destination column is copied, blobs included, except the columns that the
// destination numbers itself. A destination without the table is skipped without error.
Status CopyTableRows(db::Connection &source, db::Connection &destination, const QString &sourceTable,
                     const SqlCondition &where, const QString &destinationTable);

// Whether the table is among the connection's tables, whatever the letter case.
Result<bool> TableExists(db::Connection &connection, const QString &table);

// Text of resultField of the first row whose keyField equals keyValue; empty when none.
Result<QString> LookupFieldValue(db::Connection &connection, const QString &table, const QString &keyField,
                                 const QString &resultField, const QVariant &keyValue);

Result<bool> RecordExists(db::Connection &connection, const QString &table, const QString &field,
                          const QVariant &value);

// The largest value of the field as an integer; 0 when the table is empty.
Result<qint64> GetTableMax(db::Connection &connection, const QString &table, const QString &field);

// The table a query reads, in lower case: the name after the first word "from". Only the
// whole word counts, so a column such as DateFrom is not taken for it. Empty when the
// query names no table there (no "from", or a sub-query).
QString GetSQLTableName(const QString &statement);

} // namespace tvx::frame
