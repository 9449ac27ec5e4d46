#include "platform/db/ReadOnlyQuery.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace tvx::db {

namespace {

// PostgreSQL takes the setting as the transaction's first statement; SQLite has no read-only
// transaction, so the connection refuses writes for as long as the text runs.
Status setReadOnly(Connection &connection, bool readOnly)
{
    if (connection.kind() == ServerKind::Postgres)
        return readOnly ? Status::of(connection.execute(QStringLiteral("SET TRANSACTION READ ONLY"))) : Status();
    return connection.executeScript(readOnly ? QStringLiteral("PRAGMA query_only = 1") : QStringLiteral("PRAGMA query_only = 0"));
}

// Never committed: even what a read-only transaction lets through is undone.
Result<DataSet> queryInRolledBackTransaction(Connection &connection, const QString &statement)
{
    Transaction transaction(connection);
    if (!transaction.started())
        return Result<DataSet>::failure(transaction.beginStatus().error());
    if (auto st = setReadOnly(connection, true); !st)
        return Result<DataSet>::failure(st.error());
    return connection.query(statement);
}

} // namespace

Result<DataSet> queryReadOnly(Connection &connection, const QString &sql)
{
    const QStringList statements = splitStatements(sql);
    if (statements.size() != 1)
        return Result<DataSet>::failure(QStringLiteral("The SQL text must be exactly one statement."));
    if (connection.inTransaction())
        return Result<DataSet>::failure(QStringLiteral("A read-only query cannot run inside an open transaction."));
    auto rows = queryInRolledBackTransaction(connection, statements.first());
    const Status writable = setReadOnly(connection, false);
    if (rows && !writable)
        return Result<DataSet>::failure(writable.error());
    return rows;
}

} // namespace tvx::db
