/*
 * Compares a book with portable DDL and adds what is missing, table by table. An absent table is
 * created from its whole script; a present one first gets its missing columns, then its missing
 * indexes, since an index may cover a column just added. The first failure ends the run and is
 * returned. Nothing is rolled back here, so undoing the earlier steps is up to the caller's
 * transaction.
 */
#include "accountdb/SchemaCompletion.h"

#include "accountdb/Schema.h"
#include "accountdb/SchemaTable.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QRegularExpression>
#include <QStringList>

namespace tvx::accountdb {

namespace {

struct ColumnDdl {
    QString name;
    QString definition;
};

// The column lines of a CREATE TABLE statement as the schema files write them, one column a
// line; table constraints (keys, checks) are left out.
QList<ColumnDdl> columnsOf(const QString &createTable)
{
    // A line such as "    Quantity DECIMAL(18,3)," gives the name Quantity and the definition
    // DECIMAL(18,3): the lazy group leaves the trailing comma outside but keeps the one within the
    // brackets.
    static const QRegularExpression column(
        QStringLiteral("^\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+(.+?),?\\s*$"));
    static const QRegularExpression constraint(QStringLiteral("^(PRIMARY|FOREIGN|UNIQUE|CHECK|CONSTRAINT)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    QList<ColumnDdl> columns;
    const QStringList lines = createTable.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto m = column.match(lines.at(i));
        if (m.hasMatch() && !constraint.match(m.captured(1)).hasMatch())
            columns.append({m.captured(1), m.captured(2)});
    }
    return columns;
}

Status addMissingColumns(db::Connection &book, const QString &table, const QString &createTable)
{
    // The condition is never true, so the query returns no rows, yet its result still carries the
    // field names.
    auto existing = book.query(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(table));
    if (!existing)
        return Status::failure(existing.error());
    for (const ColumnDdl &column : columnsOf(createTable)) {
        if (existing->hasField(column.name))
            continue;
        const QString alter = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column.name, column.definition);
        if (auto r = book.execute(book.dialect().translateDdl(alter)); !r)
            return Status::failure(QStringLiteral("%1.%2: %3").arg(table, column.name, r.error()));
    }
    return {};
}

Status addMissingIndexes(db::Connection &book, const QStringList &statements)
{
    static const QRegularExpression createIndex(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    for (const QString &statement : statements) {
        const auto m = createIndex.match(statement);
        if (!m.hasMatch())
            continue;
        // Group 1 keeps its trailing space, so CREATE UNIQUE INDEX becomes CREATE UNIQUE INDEX IF
        // NOT EXISTS; for a plain index the group is empty. The server compares names only: an
        // index that already has this name is left as it is.
        const QString ifMissing = QStringLiteral("CREATE %1INDEX IF NOT EXISTS ").arg(m.captured(1)) +
                                  statement.mid(m.capturedEnd());
        if (auto r = book.execute(ifMissing); !r)
            return Status::failure(r.error());
    }
    return {};
}

} // namespace

Status completeBookTables(db::Connection &book)
{
    return completeTables(book, bookTables(), tableSchemaDdl);
}

Status completeTables(db::Connection &book, const QStringList &tables,
                      const std::function<QString(const QString &)> &ddlOf)
{
    auto present = book.tableNames();
    if (!present)
        return Status::failure(present.error());
    for (const QString &table : tables) {
        const QString ddl = ddlOf(table);
        if (!present->contains(table, Qt::CaseInsensitive)) {
            if (Status st = book.executeScript(book.dialect().translateDdl(ddl)); !st)
                return Status::failure(QStringLiteral("%1: %2").arg(table, st.error()));
            // The script already held the indexes, so nothing is left to complete.
            continue;
        }
        const QStringList statements = db::splitStatements(ddl);
        if (statements.isEmpty())
            continue;
        if (Status st = addMissingColumns(book, table, statements.first()); !st)
            return st;
        if (Status st = addMissingIndexes(book, statements.mid(1)); !st)
            return st;
    }
    return {};
}

} // namespace tvx::accountdb
