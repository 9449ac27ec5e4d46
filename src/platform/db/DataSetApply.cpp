#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Dialect.h"
#include "platform/db/ValueCompare.h"

#include <QStringList>

namespace tvx::db {

namespace {

struct KeyColumn {
    int column;
    QString name;
};

// "a = :k0 AND b IS NULL" with the values bound in params; also the key as shown in messages.
QString keyCondition(const std::vector<KeyColumn> &keys, const QList<QVariant> &original, Params &params,
                     QString &shown)
{
    QStringList terms, parts;
    for (size_t i = 0; i < keys.size(); ++i) {
        const QVariant &v = original[keys[i].column];
        parts << QStringLiteral("%1=%2").arg(keys[i].name, v.isNull() ? QStringLiteral("NULL") : v.toString());
        if (v.isNull()) {
            terms << QStringLiteral("%1 IS NULL").arg(keys[i].name);
        } else {
            const QString p = QStringLiteral("k%1").arg(i);
            terms << QStringLiteral("%1 = :%2").arg(keys[i].name, p);
            params.set(p, v);
        }
    }
    shown = parts.join(QStringLiteral(", "));
    return terms.join(QStringLiteral(" AND "));
}

// Runs `statement`, which ends in WHERE, on the row that the original key values find.
// Deletes and updates must hit exactly their own row: none means another operator changed
// the key or removed the row; more means the key fields do not identify a row.
Status onOwnRow(Connection &connection, const QString &statement, Params params, const std::vector<KeyColumn> &keys,
                const QList<QVariant> &original, const QString &what, const QString &table)
{
    QString key;
    const QString where = keyCondition(keys, original, params, key);
    const Result<int> affected = connection.execute(statement + where, params);
    if (!affected)
        return Status::failure(QStringLiteral("Cannot %1 the row %2 of %3: %4").arg(what, key, table, affected.error()));
    if (*affected == 0)
        return Status::failure(QStringLiteral("Cannot %1 the row %2 of %3: it was changed or deleted by another user.")
                                   .arg(what, key, table));
    if (*affected > 1)
        return Status::failure(QStringLiteral("Cannot %1 the row %2 of %3: the key matches %4 rows.")
                                   .arg(what, key, table)
                                   .arg(*affected));
    return {};
}

} // namespace

Status DataSet::applyUpdates(Connection &connection, const QString &table, const QStringList &keyFields, ApplyMode mode)
{
    if (Status s = post(); !s)
        return s;
    if (!isValidIdentifier(table))
        return Status::failure(QStringLiteral("%1 is not a valid table name.").arg(table));

    bool needKeys = false, anyChange = false;
    for (const Row &r : m_rows) {
        anyChange = anyChange || r.status != RowStatus::Unchanged;
        needKeys = needKeys || r.status == RowStatus::Modified || r.status == RowStatus::Deleted;
    }
    if (!anyChange)
        return {};

    const Result<QStringList> tableColumns = connection.columnNames(table);
    if (!tableColumns)
        return Status::of(tableColumns);
    if (tableColumns->isEmpty())
        return Status::failure(QStringLiteral("The table %1 does not exist.").arg(table));
    auto inTable = [&](const QString &name) { return tableColumns->contains(name, Qt::CaseInsensitive); };

    // Fields of this data set that the table has. Of two fields with one name (a join that
    // repeats a column) only the first, the one fieldIndex() finds, is written.
    std::vector<int> written;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!inTable(m_fields[i].name) || fieldIndex(m_fields[i].name) != i)
            continue;
        if (!isValidIdentifier(m_fields[i].name))
            return Status::failure(QStringLiteral("%1 is not a valid field name.").arg(m_fields[i].name));
        written.push_back(i);
    }

    std::vector<KeyColumn> keys;
    for (const QString &k : keyFields) {
        const int column = fieldIndex(k);
        if (!isValidIdentifier(k) || column < 0 || !inTable(k))
            return Status::failure(QStringLiteral("%1 is not a key field of both the data and the table %2.").arg(k, table));
        keys.push_back({column, k});
    }
    if (needKeys && keys.empty())
        return Status::failure(QStringLiteral("The changes of %1 cannot be saved without key fields.").arg(table));

    Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();

    // Deletes first and inserts last, so a line removed and typed again under the same key
    // does not collide with itself.
    const QString deleteStatement = QStringLiteral("DELETE FROM %1 WHERE ").arg(table);
    for (const Row &r : m_rows) {
        if (r.status != RowStatus::Deleted)
            continue;
        if (Status s = onOwnRow(connection, deleteStatement, {}, keys, r.originalValues(), QStringLiteral("delete"), table); !s)
            return s;
    }

    for (const Row &r : m_rows) {
        if (r.status != RowStatus::Modified)
            continue;
        Params params;
        QStringList sets;
        for (int column : written) {
            if (sameValue(r.values[column], r.originalValues()[column], Qt::CaseSensitive))
                continue;
            const QString p = QStringLiteral("v%1").arg(column);
            sets << QStringLiteral("%1 = :%2").arg(m_fields[column].name, p);
            params.set(p, r.values[column]);
        }
        if (sets.isEmpty())
            continue;
        const QString statement = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(table, sets.join(QStringLiteral(", ")));
        if (Status s = onOwnRow(connection, statement, params, keys, r.originalValues(), QStringLiteral("update"), table); !s)
            return s;
    }

    for (const Row &r : m_rows) {
        if (r.status != RowStatus::Inserted)
            continue;
        // Null fields are left out, so the table's defaults and identity columns apply.
        Params params;
        QStringList names, placeholders;
        for (int column : written) {
            if (r.values[column].isNull())
                continue;
            const QString p = QStringLiteral("v%1").arg(column);
            names << m_fields[column].name;
            placeholders << QLatin1Char(':') + p;
            params.set(p, r.values[column]);
        }
        const QString sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
        if (const auto n = connection.execute(sql, params); !n)
            return Status::failure(QStringLiteral("Cannot insert a row into %1: %2").arg(table, n.error()));
    }

    if (Status s = tx.commit(); !s)
        return s;
    if (mode == ApplyMode::AcceptChanges)
        acceptChanges();
    return {};
}

} // namespace tvx::db
