/*
 * Decides whether a master record may be deleted and deletes it. The check reads the record, tests
 * its system flag and balance, and then looks for rows elsewhere that hold its key. The delete
 * repeats this check inside its own transaction, so callers need not check first.
 */
#include "backoffice/masterdata/rules/DeleteChecks.h"

#include "backoffice/masterdata/rules/Amounts.h"
#include "platform/db/Connection.h"
#include "shared/routines/RowWriting.h"

namespace tvx::masterdata {

namespace {

struct Reference {
    QString table;
    QString column;
};

// The columns that refer to the kind's key, among the tables the book has.
Result<QList<Reference>> referencesOf(db::Connection &connection, const MasterTable &t)
{
    const auto tables = connection.tableNames();
    if (!tables)
        return Result<QList<Reference>>::failure(tables.error());
    QList<Reference> found;
    // A kind that lists its references is checked against that list only; the scan by column name
    // below is for kinds without one.
    if (!t.references.isEmpty()) {
        for (const QString &pair : t.references) {
            // Each entry is split at the first dot into table and column. Tables absent from this
            // book are passed over, so they are not queried later.
            const QString table = pair.section(QLatin1Char('.'), 0, 0);
            if (tables->contains(table, Qt::CaseInsensitive))
                found.append({table, pair.section(QLatin1Char('.'), 1)});
        }
        return found;
    }
    // The record's own table is left out, since the record itself would otherwise count as a
    // reference to its key.
    for (const QString &table : *tables) {
        if (table.compare(t.table, Qt::CaseInsensitive) == 0 || !db::isValidIdentifier(table))
            continue;
        const auto columns = connection.columnNames(table);
        if (!columns)
            return Result<QList<Reference>>::failure(columns.error());
        if (columns->contains(t.keyField, Qt::CaseInsensitive))
            found.append({table, t.keyField});
    }
    return found;
}

Result<bool> isReferenced(db::Connection &connection, const MasterTable &t, const QString &key)
{
    const auto references = referencesOf(connection, t);
    if (!references)
        return Result<bool>::failure(references.error());
    for (const Reference &ref : *references) {
        const auto hit = frame::RecordExists(connection, ref.table, ref.column, key);
        // The first hit ends the search, and so does an error: a failed lookup is reported and not
        // taken for "not referenced".
        if (!hit || *hit)
            return hit;
    }
    return false;
}

} // namespace

Status CheckDeleteAllowed(db::Connection &connection, MasterKind kind, const QString &key)
{
    const MasterTable &t = masterTable(kind);
    const auto rows = connection.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = :Key").arg(t.table, t.keyField),
                                       {{QStringLiteral("Key"), key}});
    if (!rows)
        return Status::failure(rows.error());
    if (rows->isEmpty())
        return {};
    if (!t.sysFlagField.isEmpty() && rows->value(t.sysFlagField).toInt() == 1)
        return Status::failure(QLatin1String(SystemRowText));
    // The tests on the row already read come before the reference search, which costs further
    // queries.
    if (!t.balanceField.isEmpty() && !IsZeroAmount(rows->value(t.balanceField).toDouble()))
        return Status::failure(QLatin1String(RecordInUseText));
    const auto referenced = isReferenced(connection, t, key);
    if (!referenced)
        return Status::failure(referenced.error());
    if (*referenced)
        return Status::failure(QLatin1String(RecordInUseText));
    return {};
}

Status DeleteMasterRecord(db::Connection &connection, MasterKind kind, const QString &key)
{
    const MasterTable &t = masterTable(kind);
    db::Transaction tx(connection);
    // Every return before the commit below leaves the transaction uncommitted.
    if (!tx.started())
        return tx.beginStatus();
    if (auto st = CheckDeleteAllowed(connection, kind, key); !st)
        return st;
    const auto deleted = connection.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :Key").arg(t.table, t.keyField),
                                            {{QStringLiteral("Key"), key}});
    // The database may refuse at the delete or only at the commit, as with deferred constraints,
    // so both give the same message. A delete that matches no row is not a failure.
    if (!deleted || !tx.commit())
        return Status::failure(QLatin1String(RecordInUseText));
    return {};
}

} // namespace tvx::masterdata
