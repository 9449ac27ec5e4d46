#pragma once

#include "backoffice/frame/routines/desk/OperationLog.h"
#include "platform/db/Result.h"
#include "shared/routines/PasswordHash.h"

#include <QString>
#include <QStringList>

#include <future>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// The operator a login check found (a JBUser row).
struct OperatorIdentity {
    QString UserNo;
    QString UserCode;
    QString UserName;
};

enum class LoginOutcome {
    LoggedIn,
    UnknownUser,
    WrongPassword,
    Stopped,
    // The operator has no password yet (the administrator of a new book): the login goes
    // on only once a password has been set (SetFirstPassword).
    NewPasswordNeeded,
};

struct LoginCheck {
    LoginOutcome outcome = LoginOutcome::UnknownUser;
    OperatorIdentity user;  // set for LoggedIn and NewPasswordNeeded
};

// The error text of a refused login; empty for the outcomes that are no refusal.
QString LoginRefusalText(LoginOutcome outcome);

// Names of every operator of the book, stopped ones included, for the login list.
Result<QStringList> OperatorNames(db::Connection &book);

// Checks a login by operator name and password. A password still stored as typed is
// accepted once and replaced by its hash.
Result<LoginCheck> CheckOperatorLogin(db::Connection &book, const QString &userName, const QString &password);

// CheckOperatorLogin in two halves, for a caller with work of its own to do meanwhile (the
// start-up builds its main window): the comparison with the stored password hash, slow on
// purpose, runs on a worker thread from StartOperatorLogin on; finish() waits for it and
// decides, once. Nothing is written to the book before finish().
class StartedLoginCheck {
public:
    Result<LoginCheck> finish(db::Connection &book);

private:
    friend Result<StartedLoginCheck> StartOperatorLogin(db::Connection &book, const QString &userName,
                                                        const QString &password);
    StartedLoginCheck() = default;

    bool m_found = false;
    bool m_stopped = false;
    bool m_noPasswordYet = false;
    OperatorIdentity m_user;
    QString m_stored;
    QString m_password;
    std::future<PasswordCheck> m_comparison;
};

Result<StartedLoginCheck> StartOperatorLogin(db::Connection &book, const QString &userName, const QString &password);

// Gives an operator without a password the first one; refused once the operator has a
// password, and for an empty one or one with blanks at either end (logins trim the text).
Status SetFirstPassword(db::Connection &book, const QString &userNo, const QString &password);

// Makes the operator the logged-in one: the operator values and the client-visibility
// condition into the login context, and the log entry "Log on system" once the book has an
// organisation code (its failure in Logged::log leaves the operator logged in). Nothing
// changes when the condition cannot be built.
Result<Logged> CompleteLogin(db::Connection &book, const OperatorIdentity &user, LoginContext &login);

} // namespace tvx::frame
