/*
 * Holds the local and central connections and moves the work between them by one flag, m_linked.
 * connectServer opens the server's registry, reads the name of the POS book there and reopens the
 * same connection on that book; only then is the flag set. Switching away just clears the flag, so
 * an open central connection can outlive linked-net mode. Rows are written through on(), which
 * chooses the store by the caller's wish rather than by the mode.
 */
#include "pos/rules/PosConnections.h"

#include "platform/db/Dialect.h"
#include "platform/db/Server.h"
#include "shared/routines/RowWriting.h"
#include "shared/routines/ServerLogin.h"

namespace tvx::pos {

namespace {

// Both opens of connectServer build their login here, so they differ only in the catalog.
frame::ServerLogin loginOn(const CentralServer &server, const QString &catalog)
{
    // An empty name is the embedded server of this machine.
    const QString name = server.login.serverName.trimmed().isEmpty() ? QStringLiteral(".") : server.login.serverName;
    return {name, server.login.user, catalog, server.login.password};
}

// Folds two kinds of failure into one Status: the call itself failing, with its error, and a call
// that ran but was refused, with the refusal text.
Status opened(const Result<frame::ConnectOutcome> &outcome)
{
    if (!outcome)
        return Status::failure(outcome.error());
    if (!*outcome)
        return Status::failure(outcome->refusal);
    return {};
}

// The book flagged for the point of sale in the registry, or the hosted book's row.
Result<QString> findPosAccountBook(db::Connection &registry, const QString &hostedDBName)
{
    auto rows = hostedDBName.isEmpty()
                    ? registry.query(QStringLiteral("SELECT AccountNo, DBName FROM AccountInfo WHERE COALESCE(PosFlag, 0) = 1"))
                    : registry.query(QStringLiteral("SELECT AccountNo, DBName FROM AccountInfo WHERE DBName = :DBName"),
                                     {{QStringLiteral("DBName"), hostedDBName}});
    if (!rows)
        return Result<QString>::failure(QStringLiteral("Can not get the data of account book! %1").arg(rows.error()));
    if (rows->isEmpty())
        return Result<QString>::failure(QStringLiteral("The POS account book is not found! Set it in the server please!"));
    // Only the first row counts. The name becomes the catalog of the next open, so it is trimmed
    // and checked before use.
    const QString name = rows->value(0, QStringLiteral("DBName")).toString().trimmed();
    if (!db::isValidDatabaseName(name))
        return Result<QString>::failure(
            QStringLiteral("The database name \"%1\" of the POS account book is not a valid name.").arg(name));
    return name;
}

} // namespace

PosConnections::PosConnections(std::unique_ptr<db::Connection> local) : m_local(std::move(local)) {}

Status PosConnections::connectServer(const CentralServer &server)
{
    // Cleared first, so every early return below leaves the terminal off-net and work() on the
    // local file.
    m_linked = false;
    if (!m_central)
        m_central = std::make_unique<db::Connection>(db::ConnectionParams());
    if (Status st = opened(frame::OpenServerConnection(*m_central, loginOn(server, server.registryCatalog), server.hosted,
                                                       server.dataRoot, m_hostedDBName));
        !st)
        return st;
    auto book = findPosAccountBook(*m_central, m_hostedDBName);
    if (!book)
        return Status::failure(book.error());
    // A separate string for the second open, so m_hostedDBName keeps what the registry open left
    // in it.
    QString hosted;
    if (Status st = opened(frame::OpenServerConnection(*m_central, loginOn(server, *book), server.hosted,
                                                       server.dataRoot, hosted));
        !st)
        return Status::failure(QStringLiteral("Can not connect with the POS account book! %1").arg(st.error()));
    m_bookName = *book;
    m_linked = true;
    return {};
}

void PosConnections::adoptCentral(std::unique_ptr<db::Connection> book, const QString &bookName)
{
    m_central = std::move(book);
    m_bookName = bookName;
    // No registry was asked for this book, so a hosted name from an earlier connect must not
    // remain.
    m_hostedDBName.clear();
    m_linked = true;
}

Status PosConnections::switchWorkMode(const CentralServer &server)
{
    if (m_linked) {
        m_linked = false;
        return {};
    }
    // The object is closed but kept; connectServer opens it again instead of making a new one.
    if (m_central)
        m_central->close();
    if (Status st = connectServer(server); !st)
        return Status::failure(QStringLiteral(" switching to [linked-net sale] has failed,Reason: %1.").arg(st.error()));
    return {};
}

bool PosConnections::reopenCentral(int timeoutSeconds)
{
    if (!m_central)
        return false;
    // Starts from the parameters of the last open, so the same book is reopened and only the
    // time-out and createIfMissing differ. The work mode is left to the caller.
    db::ConnectionParams params = m_central->params();
    params.connectTimeoutSeconds = timeoutSeconds;
    // A lost book file must not come back empty.
    params.createIfMissing = false;
    return m_central->reopen(params).ok();
}

Status PosConnections::insertRowsOn(bool onServer, const QString &table, db::DataSet &rows)
{
    db::Connection &target = on(onServer);
    auto statement = frame::BuildInsertSQL(target, table, rows);
    if (!statement)
        return Status::failure(statement.error());
    // An empty statement counts as success with nothing written.
    if (statement->isEmpty())
        return {};
    return frame::ExecInsertRows(target, *statement, rows);
}

} // namespace tvx::pos
