/*
 * Logs an operator into an open book in steps. StartOperatorLogin reads the JBUser row and starts
 * the password comparison on another thread, finish() waits for it and settles the outcome, and
 * CompleteLogin then fills the login context and writes the log entry. CheckOperatorLogin joins
 * the first two for callers that can wait. SetFirstPassword serves the operator whose check ended
 * in NewPasswordNeeded.
 */
#include "backoffice/frame/routines/session/LoginOperator.h"

#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/PasswordHash.h"

namespace tvx::frame {

QString LoginRefusalText(LoginOutcome outcome)
{
    switch (outcome) {
    case LoginOutcome::UnknownUser:
        return QStringLiteral("The User Name imported is wrong!");
    case LoginOutcome::WrongPassword:
        return QStringLiteral("The password imported is wrong!");
    case LoginOutcome::Stopped:
        return QStringLiteral("该用户帐号已停止！请与系统管理员联系");
    // Both outcomes let the operator go on, so there is no refusal to show.
    case LoginOutcome::LoggedIn:
    case LoginOutcome::NewPasswordNeeded:
        break;
    }
    return {};
}

Result<QStringList> OperatorNames(db::Connection &book)
{
    const auto rows = book.query(QStringLiteral("SELECT UserName FROM JBUser ORDER BY UserNo"));
    if (!rows)
        return Result<QStringList>::failure(rows.error());
    QStringList names;
    for (int row = 0; row < rows->rowCount(); ++row)
        names << rows->valueAt(row, 0).toString();
    return names;
}

Result<LoginCheck> CheckOperatorLogin(db::Connection &book, const QString &userName, const QString &password)
{
    auto started = StartOperatorLogin(book, userName, password);
    if (!started)
        return Result<LoginCheck>::failure(started.error());
    return started->finish(book);
}

Result<StartedLoginCheck> StartOperatorLogin(db::Connection &book, const QString &userName, const QString &password)
{
    const auto rows = book.query(
        QStringLiteral("SELECT UserNo, UserCode, UserName, Password, StopFlag FROM JBUser WHERE UserName = :UserName"),
        {{QStringLiteral("UserName"), userName}});
    if (!rows)
        return Result<StartedLoginCheck>::failure(rows.error());
    // An unknown name is not a failure: the check goes back without m_found, and finish() then
    // returns a LoginCheck with its initial outcome.
    StartedLoginCheck started;
    if (rows->isEmpty())
        return started;
    started.m_found = true;
    started.m_user = {rows->text(QStringLiteral("UserNo")), rows->text(QStringLiteral("UserCode")),
                      rows->text(QStringLiteral("UserName"))};
    started.m_stopped = rows->value(QStringLiteral("StopFlag")).toInt() == 1;
    started.m_stored = rows->text(QStringLiteral("Password"));
    started.m_password = password;
    started.m_noPasswordYet = started.m_stored.isEmpty();
    // The async policy starts the comparison at once; a deferred one would run it only inside
    // get(). The task works on its own copies of both texts and does not touch the connection,
    // which stays free for the caller. With nothing stored there is nothing to compare and no task
    // is started.
    if (!started.m_noPasswordYet)
        started.m_comparison = std::async(std::launch::async, CheckStoredPassword, started.m_stored, password);
    return started;
}

Result<LoginCheck> StartedLoginCheck::finish(db::Connection &book)
{
    using R = Result<LoginCheck>;
    LoginCheck check;
    if (!m_found)
        return check;
    bool right = false;
    if (m_noPasswordYet) {
        // Without a stored password only an empty input is right; anything typed counts as wrong.
        right = m_password.isEmpty();
    } else {
        // Waits for the comparison if it is still running. The connection is used only after that,
        // and only to replace a password stored as typed.
        const auto accepted = AcceptPasswordCheck(book, m_user.UserCode, m_stored, m_password, m_comparison.get());
        if (!accepted)
            return R::failure(accepted.error());
        right = *accepted;
    }
    // The password is judged before StopFlag, so a stopped operator who types a wrong password
    // sees WrongPassword, and only the right one reveals that the account is stopped.
    if (!right)
        check.outcome = LoginOutcome::WrongPassword;
    else if (m_stopped)
        check.outcome = LoginOutcome::Stopped;
    else
        check.outcome = m_noPasswordYet ? LoginOutcome::NewPasswordNeeded : LoginOutcome::LoggedIn;
    // The identity is handed out only for the two outcomes that may go on to a login.
    if (check.outcome == LoginOutcome::LoggedIn || check.outcome == LoginOutcome::NewPasswordNeeded)
        check.user = m_user;
    return check;
}

Status SetFirstPassword(db::Connection &book, const QString &userNo, const QString &password)
{
    if (password.isEmpty())
        return Status::failure(QStringLiteral("The new password can not be empty!"));
    // Blanks inside are allowed: "a b" passes and " ab" does not. A password made only of blanks
    // is not empty and is caught here.
    if (password.trimmed() != password)
        return Status::failure(QStringLiteral("The new password can not begin or end with a blank!"));
    const auto hash = HashPassword(password);
    if (!hash)
        return Status::failure(hash.error());
    // Only an operator still without a password gets one here.
    const auto updated = book.execute(
        QStringLiteral("UPDATE JBUser SET Password = :Password WHERE UserNo = :UserNo AND COALESCE(Password, '') = ''"),
        {{QStringLiteral("Password"), *hash}, {QStringLiteral("UserNo"), userNo}});
    if (!updated)
        return Status::failure(updated.error());
    // No row changed means that the condition did not hold, for instance because another session
    // has set a password since the check.
    if (*updated != 1)
        return Status::failure(QStringLiteral("The operator already has a password."));
    return {};
}

Result<Logged> CompleteLogin(db::Connection &book, const OperatorIdentity &user, LoginContext &login)
{
    // Built before the context is touched, so a failure leaves the previous operator's values
    // complete.
    const auto where = GetClientRightWhere(book, user.UserNo, user.UserCode, false);
    if (!where)
        return Result<Logged>::failure(where.error());
    login.CurrentUserNo = user.UserNo;
    login.CurrentUserCode = user.UserCode;
    login.CurrentUserName = user.UserName;
    login.ClientRightWhere = *where;
    // Without an organisation code in the context no log entry is written, and the login still
    // counts as complete.
    if (login.OrgDptNo.isEmpty())
        return Logged{};
    // The result of the log entry travels inside Logged, so a log that could not be written does
    // not turn the login into a failure.
    return Logged{WriteUserLog(book, login.CurrentUserName, QStringLiteral("Log on system"))};
}

} // namespace tvx::frame
