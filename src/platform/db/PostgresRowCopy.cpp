/*
 * Fills an already built PostgreSQL schema with the rows of an SQLite file. The target decides
 * what is copied: its tables are ordered by their foreign keys, and each one also found in the
 * source receives the columns both sides share. Afterwards the identity sequences are moved on.
 * Everything runs in one transaction on the target, committed only at the very end.
 */
#include "platform/db/PostgresRowCopy.h"

#include "platform/db/Connection.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <map>

namespace tvx::db {

namespace {

QString errorOf(const QSqlQuery &q)
{
    // The server's own message is preferred; errors raised in the driver may leave it empty, and
    // then the combined text is used.
    const QString text = q.lastError().databaseText().trimmed();
    return text.isEmpty() ? q.lastError().text().trimmed() : text;
}

// SQLite keeps names as they were written while PostgreSQL folds unquoted ones, so both sides are
// compared in lower case.
QSet<QString> lowerSet(const QStringList &names)
{
    QSet<QString> set;
    for (const QString &n : names)
        set.insert(n.toLower());
    return set;
}

// Tables in an order that inserts every referenced row before the rows that refer to it.
Result<QStringList> parentsFirst(const Connection &target)
{
    auto tables = target.tableNames();
    if (!tables)
        return tables;
    auto refs = target.query(QStringLiteral(
        "SELECT ch.relname AS child, pa.relname AS parent FROM pg_constraint c "
        "JOIN pg_class ch ON ch.oid = c.conrelid JOIN pg_class pa ON pa.oid = c.confrelid "
        "JOIN pg_namespace n ON n.oid = ch.relnamespace "
        "WHERE c.contype = 'f' AND n.nspname = current_schema()"));
    if (!refs)
        return Result<QStringList>::failure(refs.error());
    // A multimap, since one table may refer to several parents.
    std::multimap<QString, QString> parents;
    for (int i = 0; i < refs->rowCount(); ++i)
        parents.emplace(refs->value(i, QStringLiteral("child")).toString().toLower(),
                        refs->value(i, QStringLiteral("parent")).toString().toLower());
    QStringList ordered;
    QSet<QString> seen;
    // Depth first, a table is appended after its parents: if line refers to invoice and invoice to
    // customer, visiting line yields customer, invoice, line.
    const std::function<void(const QString &)> visit = [&](const QString &table) {
        if (seen.contains(table))
            return;
        // Marked before its parents are visited, so a table that refers to itself, or a ring of
        // tables, ends the recursion instead of repeating it forever.
        seen.insert(table);
        const auto [from, to] = parents.equal_range(table);
        for (auto it = from; it != to; ++it)
            visit(it->second);
        ordered << table;
    };
    for (const QString &t : *tables)
        visit(t.toLower());
    return ordered;
}

Status copyTable(const Connection &source, const Connection &target, const QString &table)
{
    if (!isValidIdentifier(table))
        return Status::failure(QStringLiteral("%1 is not a valid table name.").arg(table));
    auto sourceColumns = source.columnNames(table);
    auto targetColumns = target.columnNames(table);
    if (!sourceColumns)
        return Status::failure(sourceColumns.error());
    if (!targetColumns)
        return Status::failure(targetColumns.error());
    // With ID, Name, Old in the source and id, name, note in the target, id and name are copied.
    // Old is dropped, and note gets its default.
    const QSet<QString> inSource = lowerSet(*sourceColumns);
    QStringList columns;
    for (const QString &c : *targetColumns)
        if (inSource.contains(c.toLower()) && isValidIdentifier(c))
            columns << c;
    if (columns.isEmpty())
        return {};

    const QString list = columns.join(QStringLiteral(", "));
    QSqlQuery read(source.database());
    // Forward-only reading keeps Qt from caching the rows already read, which matters for large
    // tables.
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT %1 FROM %2").arg(list, table)))
        return Status::failure(errorOf(read));
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    QSqlQuery write(target.database());
    if (!write.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, list, marks.join(QStringLiteral(", ")))))
        return Status::failure(errorOf(write));
    // Both statements use the same column list, so position i means the same column in the row
    // read and in the insert.
    while (read.next()) {
        for (int i = 0; i < columns.size(); ++i)
            write.bindValue(i, read.value(i));
        if (!write.exec())
            return Status::failure(errorOf(write));
    }
    // next() returns false at the end and on a read error alike; without this check a copy cut
    // short would pass as complete.
    if (read.lastError().isValid())
        return Status::failure(errorOf(read));
    return {};
}

// Copied keys were given explicitly, so the identity sequences still start at 1.
Status moveIdentitiesPastCopiedKeys(Connection &target)
{
    auto identities = target.query(QStringLiteral(
        "SELECT table_name, column_name FROM information_schema.columns "
        "WHERE table_schema = current_schema() AND is_identity = 'YES'"));
    if (!identities)
        return Status::failure(identities.error());
    for (int i = 0; i < identities->rowCount(); ++i) {
        const QString table = identities->value(i, QStringLiteral("table_name")).toString();
        const QString column = identities->value(i, QStringLiteral("column_name")).toString();
        if (!isValidIdentifier(table) || !isValidIdentifier(column))
            continue;
        // With false as the last argument, setval makes the given number the next one handed out:
        // a highest key of 41 gives 42, and an empty table gives 0 + 1 = 1.
        auto r = target.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(:t, :c), COALESCE(MAX(%1), 0) + 1, false) FROM %2")
                                   .arg(column, table),
                               {{QStringLiteral("t"), table}, {QStringLiteral("c"), column}});
        if (!r)
            return Status::failure(r.error());
    }
    return {};
}

} // namespace

// Rows are inserted, not merged, so a key already present in the target makes the whole copy fail.
Status copySqliteRows(const QString &sqliteFile, Connection &target)
{
    ConnectionParams params;
    params.kind = ServerKind::Sqlite;
    params.sqliteFile = sqliteFile;
    params.readOnly = true;
    Connection source(params);
    if (auto st = source.open(); !st)
        return st;
    auto sourceTables = source.tableNames();
    if (!sourceTables)
        return Status::failure(sourceTables.error());
    auto order = parentsFirst(target);
    if (!order)
        return Status::failure(order.error());
    const QSet<QString> inSource = lowerSet(*sourceTables);

    Transaction tx(target);
    if (!tx.started())
        return tx.beginStatus();
    for (const QString &table : *order) {
        if (!inSource.contains(table))
            continue;
        if (auto st = copyTable(source, target, table); !st)
            return Status::failure(QStringLiteral("Copying the table %1 failed: %2").arg(table, st.error()));
    }
    // This has to follow the copying, on the same connection, because MAX must see the new rows
    // before they are committed.
    if (auto st = moveIdentitiesPastCopiedKeys(target); !st)
        return st;
    return tx.commit();
}

} // namespace tvx::db
