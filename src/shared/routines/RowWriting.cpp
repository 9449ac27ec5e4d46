/*
 * Builds and runs SQL for tables whose names are known only at run time. Table and field names are
 * checked as plain identifiers before they are set into the text, because names cannot be bound,
 * while values travel as parameters. A copy checks its names, looks for the destination table,
 * queries the source, matches the columns and passes a single insert statement to ExecInsertRows.
 * That method writes row by row inside a transaction on the destination and commits after the last
 * row. Errors come back as a Result or Status at the first step that fails.
 */
#include "shared/routines/RowWriting.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/SqlText.h"
#include "shared/routines/DataSetRoutines.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <vector>

namespace tvx::frame {

namespace {

QString notAName(const QString &name)
{
    return QStringLiteral("\"%1\" is not a valid table or field name.").arg(name);
}

// First of the names that is not a plain identifier, or empty.
QString firstInvalid(std::initializer_list<QString> names)
{
    for (const QString &n : names)
        if (!db::isValidIdentifier(n))
            return n;
    return {};
}

// Columns that the destination numbers itself (identity, serial, generated): a copied
// value there would clash with the destination's own numbering.
Result<QStringList> selfNumberedColumns(db::Connection &connection, const QString &table)
{
    // On SQLite a column counts when it is the table's sole primary key column, has the type
    // INTEGER and the table's create statement contains AUTOINCREMENT. An INTEGER key without that
    // word is not listed, so its values are copied like any other. The other branch reads the
    // current schema and takes identity columns, generated columns and columns whose default calls
    // nextval.
    const QString sql = connection.kind() == db::ServerKind::Sqlite
        ? QStringLiteral("SELECT name FROM pragma_table_info(:t) WHERE pk = 1 AND upper(type) = 'INTEGER' "
                         "AND (SELECT count(*) FROM pragma_table_info(:t) WHERE pk > 0) = 1 "
                         "AND EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(:t) "
                         "AND upper(sql) LIKE '%AUTOINCREMENT%')")
        : QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                         "AND lower(table_name) = lower(:t) "
                         "AND (is_identity = 'YES' OR is_generated <> 'NEVER' OR column_default LIKE 'nextval(%')");
    return connection.queryTexts(sql, {{QStringLiteral("t"), table}});
}

// The insert statement over `columns` of the table that the data set also has.
QString insertStatement(const QString &table, const QStringList &columns, const db::DataSet &rows,
                        const QStringList &leaveOut = {})
{
    QStringList names;
    QStringList placeholders;
    // The order follows `columns`, not the data set. With columns Id, Name, Note, a data set that
    // has Name and Id, and Id left out, the text becomes "insert into T(Name) values(:Name)".
    for (const QString &column : columns) {
        // The name goes unquoted into the column list and also serves as the placeholder, so a
        // column that is not a plain identifier has to be skipped.
        if (!rows.hasField(column) || leaveOut.contains(column, Qt::CaseInsensitive) || !db::isValidIdentifier(column))
            continue;
        names << column;
        placeholders << QLatin1Char(':') + column;
    }
    // Empty text tells the caller that there is nothing to insert; an insert with two empty lists
    // would not be valid SQL.
    if (names.isEmpty())
        return {};
    return QStringLiteral("insert into %1(%2) values(%3)")
        .arg(table, names.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
}

Result<QStringList> tableColumns(db::Connection &connection, const QString &table)
{
    // An empty list without an error is read as a missing table, so callers get either at least
    // one column or a failure.
    auto columns = connection.columnNames(table);
    if (columns && columns->isEmpty())
        return Result<QStringList>::failure(QStringLiteral("The table %1 does not exist.").arg(table));
    return columns;
}

} // namespace

Result<QString> BuildInsertSQL(db::Connection &connection, const QString &table, const db::DataSet &rows)
{
    if (!db::isValidIdentifier(table))
        return Result<QString>::failure(notAName(table));
    auto columns = tableColumns(connection, table);
    if (!columns)
        return Result<QString>::failure(columns.error());
    // Nothing is left out here, unlike in CopyTableRows: a column that the table numbers itself is
    // in the statement when the data set has it.
    return insertStatement(table, *columns, rows);
}

db::Params FillSQLParams(const QString &statement, const db::DataSet &rows)
{
    db::Params params;
    // The names come from the same parser that ExecInsertRows uses, so both agree on what counts
    // as a placeholder.
    for (const QString &name : db::toPositional(statement).names)
        if (rows.hasField(name))
            params.set(name, rows.value(name));
    return params;
}

Status ExecInsertRows(db::Connection &connection, const QString &insertStatement, db::DataSet &rows)
{
    // Pending input is posted before the rows are counted or read, and a failure here ends the
    // call before a transaction begins.
    if (auto posted = PostPendingEdit(rows); !posted)
        return posted;
    if (rows.isEmpty())
        return {};
    const db::PositionalStatement statement = db::toPositional(insertStatement);
    // Field positions are looked up once, in placeholder order, so the row loop needs no search by
    // name. For values(:a,:b) and a data set with the fields b, a this gives 1, 0. A placeholder
    // without a field fails here, before anything is written.
    std::vector<int> columns;
    columns.reserve(statement.names.size());
    for (const QString &name : statement.names) {
        const int column = rows.fieldIndex(name);
        if (column < 0)
            return Status::failure(QStringLiteral("The parameter :%1 has no value.").arg(name));
        columns.push_back(column);
    }
    // Declared before the prepared statement, so on leaving the method the statement is destroyed
    // first. The failure returns below leave without reaching commit.
    db::Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();
    auto insert = connection.prepare(insertStatement);
    if (!insert)
        return Status::failure(insert.error());
    // One list serves all rows; each slot is overwritten before the next execute.
    QList<QVariant> values(qsizetype(columns.size()));
    rows.first();
    // The body may run before the first test because an empty data set has already returned above.
    do {
        const int row = rows.currentRow();
        for (int i = 0; i < int(columns.size()); ++i)
            values[i] = rows.valueAt(row, columns[i]);
        if (auto done = insert->execute(values); !done)
            return Status::failure(done.error());
    } while (rows.next());
    return tx.commit();
}

Result<int> DeleteTableRows(db::Connection &connection, const QString &table, const SqlCondition &where)
{
    if (!db::isValidIdentifier(table))
        return Result<int>::failure(notAName(table));
    // A condition of blanks alone counts as empty too and deletes every row. In the other case
    // both markers are replaced in one pass, so a "%1" inside the condition's own text stays as it
    // is.
    const QString sql = where.isEmpty() ? QStringLiteral("delete from %1").arg(table)
                                        : QStringLiteral("delete from %1 where %2").arg(table, where.text);
    return connection.execute(sql, where.params);
}

Status CopyTableRows(db::Connection &source, db::Connection &destination, const QString &sourceTable,
                     const SqlCondition &where, const QString &destinationTable)
{
    if (const QString bad = firstInvalid({sourceTable, destinationTable}); !bad.isEmpty())
        return Status::failure(notAName(bad));
    // Checked before the source is read, so a destination without the table costs no source query.
    // Success therefore does not prove that rows were copied.
    auto exists = TableExists(destination, destinationTable);
    if (!exists)
        return Status::failure(exists.error());
    if (!*exists)
        return {};
    const QString condition = where.isEmpty() ? QStringLiteral("1=1") : where.text;
    auto rows = source.query(QStringLiteral("select * from %1 where %2").arg(sourceTable, condition), where.params);
    if (!rows)
        return Status::failure(rows.error());
    auto columns = tableColumns(destination, destinationTable);
    if (!columns)
        return Status::failure(columns.error());
    auto numbered = selfNumberedColumns(destination, destinationTable);
    if (!numbered)
        return Status::failure(numbered.error());
    // The destination's columns lead: source columns it does not have are dropped, and destination
    // columns missing from the source are not named in the insert.
    const QString insert = insertStatement(destinationTable, *columns, *rows, *numbered);
    if (insert.isEmpty())
        return {};
    return ExecInsertRows(destination, insert, *rows);
}

Result<bool> TableExists(db::Connection &connection, const QString &table)
{
    auto names = connection.tableNames();
    if (!names)
        return Result<bool>::failure(names.error());
    return names->contains(table, Qt::CaseInsensitive);
}

Result<QString> LookupFieldValue(db::Connection &connection, const QString &table, const QString &keyField,
                                 const QString &resultField, const QVariant &keyValue)
{
    if (const QString bad = firstInvalid({table, keyField, resultField}); !bad.isEmpty())
        return Result<QString>::failure(notAName(bad));
    // There is no ordering, so when several rows share the key the database decides which one
    // answers.
    auto value = connection.scalar(QStringLiteral("select %1 from %2 where %3=:ParaValue LIMIT 1")
                                       .arg(resultField, table, keyField),
                                   {{QStringLiteral("ParaValue"), keyValue}});
    if (!value)
        return Result<QString>::failure(value.error());
    // A null number would read as "0".
    return value->isNull() ? QString() : value->toString();
}

Result<bool> RecordExists(db::Connection &connection, const QString &table, const QString &field,
                          const QVariant &value)
{
    if (const QString bad = firstInvalid({table, field}); !bad.isEmpty())
        return Result<bool>::failure(notAName(bad));
    // Selects the constant 1 rather than the field, so a null result can only mean that no row
    // matched. A null value finds nothing, since "=" is not true for null in SQL.
    auto found = connection.scalar(QStringLiteral("select 1 from %1 where %2=:Value LIMIT 1").arg(table, field),
                                   {{QStringLiteral("Value"), value}});
    if (!found)
        return Result<bool>::failure(found.error());
    return !found->isNull();
}

Result<qint64> GetTableMax(db::Connection &connection, const QString &table, const QString &field)
{
    if (const QString bad = firstInvalid({table, field}); !bad.isEmpty())
        return Result<qint64>::failure(notAName(bad));
    // The maximum ignores nulls anyway; saying so lets an index that leaves them out serve it.
    auto value = connection.scalar(QStringLiteral("select max(%1) as MField from %2 where %1 is not null").arg(field, table));
    if (!value)
        return Result<qint64>::failure(value.error());
    // max over no rows yields null, so an empty table and a field holding nothing but nulls both
    // give 0.
    if (value->isNull())
        return qint64(0);
    bool ok = false;
    // A text field may hold a maximum such as "A12", which is reported as an error instead of
    // passing as 0. Text also compares as text: of "9" and "10" the maximum is "9".
    const qint64 n = value->toLongLong(&ok);
    if (!ok)
        return Result<qint64>::failure(
            QStringLiteral("The largest %1 of %2 is not a whole number: %3").arg(field, table, value->toString()));
    return n;
}

QString GetSQLTableName(const QString &statement)
{
    // The statement is lowered first, so a-z is enough. "select * from Orders o" gives "orders";
    // for "from (select" the group matches zero characters and the result is empty.
    static const QRegularExpression re(QStringLiteral("\\bfrom\\b\\s*([a-z0-9_]*)"));
    const QRegularExpressionMatch m = re.match(statement.toLower());
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace tvx::frame
