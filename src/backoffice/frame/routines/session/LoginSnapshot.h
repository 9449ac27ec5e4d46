#pragma once

#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/ConnectionParams.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// The open book and operator before a change of account book. A change is a log-out: when
// no operator logs in to the new book, restore() puts the connection back on the previous
// book and the login context back as it was, operator included.
class LoginSnapshot {
public:
    LoginSnapshot(const db::Connection &connection, const LoginContext &login);

    Status restore(db::Connection &connection, LoginContext &login) const;

private:
    db::ConnectionParams m_params;
    bool m_wasOpen;
    LoginContext m_login;
};

} // namespace tvx::frame
