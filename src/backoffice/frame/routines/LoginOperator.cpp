/*
 * Checks an operator's name and password against JBUser and fills the login context for an
 * accepted one. CheckOperatorLogin yields the identity that CompleteLogin needs, and its
 * NewPasswordNeeded outcome is the case SetFirstPassword serves. A database error comes back as a
 * failed result, while a refused login is a successful result with a refusing outcome, so a caller
 * has to test both.
 */
#include "backoffice/frame/routines/LoginOperator.h"

#include "backoffice/frame/routines/LoginContext.h"
#include "backoffice/frame/routines/OperationLog.h"
#include "backoffice/frame/routines/PasswordHash.h"
#include "backoffice/frame/routines/Rights.h"
#include "platform/db/Connection.h"

namespace tvx::frame {

// The accepted outcomes give an empty text. They are listed instead of being covered by a default,
// so a compiler can warn when an outcome is added here without a text.
QString LoginRefusalText(LoginOutcome outcome)
{
    switch (outcome) {
    case LoginOutcome::UnknownUser:
        return QStringLiteral("The User Name imported is wrong!");
    case LoginOutcome::WrongPassword:
        return QStringLiteral("The password imported is wrong!");
    case LoginOutcome::Stopped:
        return QStringLiteral("该用户帐号已停止！请与系统管理员联系");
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
    using R = Result<LoginCheck>;
    const auto rows = book.query(
        QStringLiteral("SELECT UserNo, UserCode, UserName, Password, StopFlag FROM JBUser WHERE UserName = :UserName"),
        {{QStringLiteral("UserName"), userName}});
    if (!rows)
        return R::failure(rows.error());
    LoginCheck check;
    // A name without a row returns the check untouched, so the outcome LoginCheck starts with is
    // what the caller sees for an unknown user.
    if (rows->isEmpty())
        return check;
    check.user = {rows->text(QStringLiteral("UserNo")), rows->text(QStringLiteral("UserCode")),
                  rows->text(QStringLiteral("UserName"))};
    // With no password stored, just an empty input is right: it leads to NewPasswordNeeded, while
    // "abc" gives WrongPassword.
    const bool noPasswordYet = rows->text(QStringLiteral("Password")).isEmpty();
    bool right = false;
    if (noPasswordYet) {
        right = password.isEmpty();
    } else {
        const auto checked = CheckUserPassword(book, check.user.UserCode, password);
        if (!checked)
            return R::failure(checked.error());
        right = *checked;
    }
    // The password is judged before the stop flag, so a stopped account is reported as such only
    // to someone who gave the right password.
    if (!right)
        check.outcome = LoginOutcome::WrongPassword;
    else if (rows->value(QStringLiteral("StopFlag")).toInt() == 1)
        check.outcome = LoginOutcome::Stopped;
    else
        check.outcome = noPasswordYet ? LoginOutcome::NewPasswordNeeded : LoginOutcome::LoggedIn;
    // A refused check carries no identity, so it cannot be passed on to CompleteLogin by mistake.
    if (check.outcome != LoginOutcome::LoggedIn && check.outcome != LoginOutcome::NewPasswordNeeded)
        check.user = {};
    return check;
}

Status SetFirstPassword(db::Connection &book, const QString &userNo, const QString &password)
{
    if (password.isEmpty())
        return Status::failure(QStringLiteral("The new password can not be empty!"));
    // Outer blanks are refused and not silently cut off: " abc" fails, "a b" passes.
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
    // The test for an empty password is part of the UPDATE itself, so there is no gap between
    // checking and writing. A count of 0 means that no row matched.
    if (*updated != 1)
        return Status::failure(QStringLiteral("The operator already has a password."));
    return {};
}

Status CompleteLogin(db::Connection &book, const OperatorIdentity &user, LoginContext &login)
{
    // The right filter is read first because it can fail; the login context is then still
    // unchanged.
    const auto where = GetClientRightWhere(book, user.UserNo, user.UserCode, false);
    if (!where)
        return Status::failure(where.error());
    login.CurrentUserNo = user.UserNo;
    login.CurrentUserCode = user.UserCode;
    login.CurrentUserName = user.UserName;
    login.ClientRightWhere = *where;
    // The log entry is written only when OrgDptNo is set, and a failure to write it does not stop
    // the login.
    if (!login.OrgDptNo.isEmpty())
        ignoreResult(WriteUserLog(book, login.CurrentUserName, QStringLiteral("Log on system")), LogFailureShown);
    return {};
}

} // namespace tvx::frame
