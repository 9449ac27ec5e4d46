/*
 * Copies the connection parameters, the open state and the login context on construction, and puts
 * them back in restore().
 */
#include "backoffice/frame/routines/session/LoginSnapshot.h"

#include "platform/db/Connection.h"

namespace tvx::frame {

namespace {

bool sameCatalog(const db::ConnectionParams &a, const db::ConnectionParams &b)
{
    // Only the database name ignores case: "Book1" equals "BOOK1", but a host in other letters
    // leads to a reopen.
    return a.kind == b.kind && a.sqliteFile == b.sqliteFile && a.host == b.host && a.port == b.port
        && a.user == b.user && a.password == b.password && a.database.compare(b.database, Qt::CaseInsensitive) == 0;
}

} // namespace

LoginSnapshot::LoginSnapshot(const db::Connection &connection, const LoginContext &login)
    : m_params(connection.params()), m_wasOpen(connection.isOpen()), m_login(login)
{
}

Status LoginSnapshot::restore(db::Connection &connection, LoginContext &login) const
{
    // Comes first, so the context is back even when the reopen below fails.
    login = m_login;
    if (!m_wasOpen || (connection.isOpen() && sameCatalog(connection.params(), m_params)))
        return {};
    return connection.reopen(m_params);
}

} // namespace tvx::frame
