/*
 * Turns a login into an open connection, or into a test of whether one could be opened. Both paths
 * resolve the hosted name first, then derive the connection parameters with their own time-out,
 * then open. A failed Result means that the name could not be resolved; later problems, including
 * a missing catalog, come back as a refused outcome with its reason.
 */
#include "shared/routines/ServerLogin.h"

#include "platform/db/Server.h"

namespace tvx::frame {

namespace {

constexpr int OpenTimeoutSeconds = 53;
constexpr int TestTimeoutSeconds = 35;

Result<HostedResolution> resolve(const ServerLogin &given, const HostedServerSettings &hosted,
                                 QString &hostedDBName)
{
    // Cleared first, so a failed resolution does not leave the name of an earlier one with the
    // caller.
    hostedDBName.clear();
    auto resolved = ResolveHostedServer(given, hosted);
    if (resolved)
        hostedDBName = resolved->hostedDBName;
    return resolved;
}

db::Server serverNamed(const ServerLogin &login, const QString &dataRoot)
{
    return db::Server(db::ServerParams::fromServerName(login.server, dataRoot, login.user, login.password));
}

Result<db::ConnectionParams> connectionParams(const db::Server &server, const QString &catalog, int timeoutSeconds)
{
    Result<db::ConnectionParams> params = db::ConnectionParams();
    if (!catalog.isEmpty())
        params = server.connectionParams(catalog);
    else if (server.kind() == db::ServerKind::Postgres)
        params = server.connectionParams(server.params().maintenanceDatabase);
    else
        return Result<db::ConnectionParams>::failure(QStringLiteral("No catalog was given."));
    // Set last, because the assignments above replace the whole parameter object.
    if (params)
        params->connectTimeoutSeconds = timeoutSeconds;
    return params;
}

} // namespace

Result<ConnectOutcome> OpenServerConnection(db::Connection &connection, const ServerLogin &given,
                                            const HostedServerSettings &hosted, const QString &dataRoot,
                                            QString &hostedDBName)
{
    auto resolved = resolve(given, hosted, hostedDBName);
    if (!resolved)
        return Result<ConnectOutcome>::failure(resolved.error());
    auto params = connectionParams(serverNamed(resolved->login, dataRoot), resolved->login.catalog, OpenTimeoutSeconds);
    if (!params) {
        // Without this the connection could stay open on its former server although the new login
        // was refused.
        connection.close();
        return ConnectOutcome::refused(params.error());
    }
    if (Status st = connection.reopen(*params); !st)
        return ConnectOutcome::refused(st.error());
    return ConnectOutcome{true, {}};
}

Result<ConnectOutcome> TestServerLogin(const ServerLogin &given, const HostedServerSettings &hosted,
                                       const QString &dataRoot, QString &hostedDBName)
{
    auto resolved = resolve(given, hosted, hostedDBName);
    if (!resolved)
        return Result<ConnectOutcome>::failure(resolved.error());
    const db::Server target = serverNamed(resolved->login, dataRoot);
    const auto outcome = [](const Status &st) { return st ? ConnectOutcome{true, {}} : ConnectOutcome::refused(st.error()); };
    // Handled before connectionParams, which refuses an empty catalog on this kind of server.
    if (resolved->login.catalog.isEmpty() && target.kind() == db::ServerKind::Sqlite)
        return outcome(target.probe());
    auto params = connectionParams(target, resolved->login.catalog, TestTimeoutSeconds);
    if (!params)
        return ConnectOutcome::refused(params.error());
    db::Connection probe(*params);
    // The status is kept before closing, so the outcome reports the opening alone.
    const Status opened = probe.open();
    probe.close();
    return outcome(opened);
}

bool IsConnectionAlive(db::Connection &connection)
{
    // The condition is never true, so no rows travel, yet the server has to answer. Any query
    // error counts as not alive, a missing JBUser table included.
    return connection.query(QStringLiteral("Select UserNo From JBUser Where 1<>1")).ok();
}

} // namespace tvx::frame
