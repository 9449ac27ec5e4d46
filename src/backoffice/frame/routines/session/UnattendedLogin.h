#pragma once

#include "backoffice/frame/routines/session/LoginOperator.h"
#include "platform/db/Result.h"

#include <QString>

#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// A login given by the environment instead of the account window, for automated runs of the
// program (TOVEX_AUTOLOGIN_USER, TOVEX_AUTOLOGIN_PASSWORD and, to choose a book other than
// the first one listed, TOVEX_AUTOLOGIN_BOOK: its account-book or database name). The
// password is checked as in the account window; an operator without a password yet cannot
// log in this way.
struct UnattendedLogin {
    QString book;
    QString userName;
    QString password;

    // The login the environment gives, taken out of it so that no program started later
    // inherits the password; none when TOVEX_AUTOLOGIN_USER is not set.
    static std::optional<UnattendedLogin> takeFromEnvironment();
};

// Chooses the book on the server of `connection` (whose registry is the catalog
// `registryCatalog`) and logs the operator in, as the account window would: the connection
// moves onto the book, its options and the operator fill the login context. Fails with the
// account window's message when the login is refused; the login's log row as CompleteLogin.
Result<Logged> LogInUnattended(db::Connection &connection, const QString &registryCatalog, const UnattendedLogin &login,
                       LoginContext &context);

// LogInUnattended in two halves (see StartedLoginCheck): StartUnattendedLogin chooses the
// book and starts the check of the password; finish() waits for it and logs the operator in,
// or fails with the account window's message. The operator is not logged in before.
class StartedUnattendedLogin {
public:
    StartedUnattendedLogin(QString userName, StartedLoginCheck check);
    Result<Logged> finish(db::Connection &connection, LoginContext &context);

private:
    QString m_userName;
    StartedLoginCheck m_check;
};

Result<StartedUnattendedLogin> StartUnattendedLogin(db::Connection &connection, const QString &registryCatalog,
                                                    const UnattendedLogin &login, LoginContext &context);

} // namespace tvx::frame
