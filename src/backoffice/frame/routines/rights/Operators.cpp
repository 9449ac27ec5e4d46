/*
 * Decides who may manage operators and carries out password changes and deletions in JBUser. The
 * person acting is checked by his login code, the operator acted on by his UserNo, and
 * RequireAdminOverOperator joins the two checks for callers that need both. Both ways of setting a
 * password here end in SetOperatorPassword, which works in its own transaction. CheckOPerator
 * confirms an administrator by name and password and reports the outcome as a value, which
 * AdminConfirmationText turns into the text to show.
 */
#include "backoffice/frame/routines/rights/Operators.h"

#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginOperator.h"
#include "platform/db/Connection.h"

namespace tvx::frame {

// The query selects a constant, so a null value means that no row matched. An unknown number
// therefore gives false, not an error, as does an operator whose SystemFlag is null.
Result<bool> IsSystemAdminUserNo(db::Connection &connection, const QString &userNo)
{
    const auto found = connection.scalar(
        QStringLiteral("SELECT 1 FROM JBUser WHERE UserNo = :UserNo AND SystemFlag = 1"),
        {{QStringLiteral("UserNo"), userNo}});
    if (!found)
        return Result<bool>::failure(found.error());
    return !found->isNull();
}

// A failed lookup and a plain "no" both come back as a failure, differing only in their text, so a
// caller that stops on any failure refuses in both cases.
Status RequireSystemAdmin(db::Connection &connection, const LoginContext &login)
{
    const auto admin = IsSystemAdmin(connection, login.CurrentUserCode);
    if (!admin)
        return Status::failure(admin.error());
    if (!*admin)
        return Status::failure(QString::fromLatin1(OnlyAdministratorText));
    return {};
}

Status RequireAdminOverOperator(db::Connection &connection, const LoginContext &login, const QString &userNo,
                                const QString &refusal)
{
    // The acting person is checked first, so someone who is not an administrator gets that answer
    // whoever the target is. The caller's own refusal text appears only when the target is an
    // administrator.
    if (Status admin = RequireSystemAdmin(connection, login); !admin)
        return admin;
    const auto target = IsSystemAdminUserNo(connection, userNo);
    if (!target)
        return Status::failure(target.error());
    if (*target)
        return Status::failure(refusal);
    return {};
}

Result<bool> MayEditOperator(db::Connection &connection, const LoginContext &login, const QString &userNo)
{
    const auto admin = IsSystemAdmin(connection, login.CurrentUserCode);
    // One return serves two cases: a failed lookup is passed on as its error, and an administrator
    // gets true for any operator.
    if (!admin || *admin)
        return admin;
    // Others may edit only their own record. The empty test matters because an empty number would
    // equal the CurrentUserNo of a login that has none.
    if (userNo.isEmpty() || userNo != login.CurrentUserNo)
        return false;
    const auto target = IsSystemAdminUserNo(connection, userNo);
    if (!target)
        return target;
    return !*target;
}

QString CheckOperatorInput(const QString &code, const QString &name, const QString &password,
                           const QString &confirmation)
{
    // Gives the first problem found, or an empty text when the input is acceptable. Code and name
    // are trimmed only for the test, so the caller still holds them with their blanks; the
    // passwords are compared exactly as typed.
    if (code.trimmed().isEmpty())
        return QStringLiteral("The code can not be empty!");
    if (name.trimmed().isEmpty())
        return QStringLiteral("The name can not be empty");
    if (password != confirmation)
        return QStringLiteral("The password is not consistent with the affirmed password!");
    return {};
}

Status SetOperatorPassword(db::Connection &connection, const QString &userNo, const QString &password)
{
    db::Transaction transaction(connection);
    if (!transaction.started())
        return transaction.beginStatus();
    // The first-password routine gives a password only to an operator without one; the old
    // one is cleared in the same transaction, so a refused password leaves it in place.
    const auto cleared = connection.execute(QStringLiteral("UPDATE JBUser SET Password = '' WHERE UserNo = :UserNo"),
                                            {{QStringLiteral("UserNo"), userNo}});
    if (!cleared)
        return Status::failure(cleared.error());
    // An unknown number makes the update succeed with a count of 0, so the count must be tested to
    // tell a missing operator from a changed one.
    if (*cleared != 1)
        return Status::failure(QStringLiteral("The operator \"%1\" does not exist.").arg(userNo));
    if (Status set = SetFirstPassword(connection, userNo, password); !set)
        return set;
    return transaction.commit();
}

Status ChangeOwnPassword(db::Connection &connection, const LoginContext &login, const QString &oldPassword,
                         const QString &newPassword, const QString &confirmation)
{
    // The old password is proved before the new one is compared, and nothing is written until both
    // tests have passed. The check goes by user code, the change by user number.
    const auto right = CheckUserPassword(connection, login.CurrentUserCode, oldPassword);
    if (!right)
        return Status::failure(right.error());
    if (!*right)
        return Status::failure(QStringLiteral("The old password you input is wrong!"));
    if (newPassword != confirmation)
        return Status::failure(QStringLiteral("The new password and the confirm password are different!"));
    return SetOperatorPassword(connection, login.CurrentUserNo, newPassword);
}

Status DeleteOperator(db::Connection &connection, const LoginContext &login, const QString &userNo)
{
    if (Status may = RequireAdminOverOperator(connection, login, userNo,
                                              QStringLiteral("System administrator's data can not be deleted!"));
        !may)
        return may;

    // Prepared once because each database failure below is reported with this text in place of the
    // database's own.
    const QString refused = QStringLiteral("The data has set up the business relation, it can not be deleted.");
    const db::Params key{{QStringLiteral("UserNo"), userNo}};
    db::Transaction transaction(connection);
    if (!transaction.started())
        return transaction.beginStatus();
    // The operator's rights go before his own row, in the same transaction, so a JBUser row that
    // cannot be deleted because other data refers to it does not cost him his rights.
    if (!connection.execute(QStringLiteral("DELETE FROM XTOPRight WHERE UserNo = :UserNo"), key))
        return Status::failure(refused);
    // The flag is tested again in the statement, so an operator made administrator since the check
    // above is not deleted. COALESCE lets a null flag count as 0.
    const auto deleted = connection.execute(
        QStringLiteral("DELETE FROM JBUser WHERE UserNo = :UserNo AND COALESCE(SystemFlag, 0) = 0"), key);
    if (!deleted)
        return Status::failure(refused);
    // A commit can fail as well, for instance where the database checks references only at that
    // point, so it gets the same refusal.
    if (Status committed = transaction.commit(); !committed)
        return Status::failure(refused);
    return {};
}

Result<QStringList> AdministratorNames(db::Connection &connection)
{
    return connection.queryTexts(QStringLiteral("SELECT UserName FROM JBUser WHERE SystemFlag = 1 ORDER BY UserNo"));
}

Result<AdminCheck> CheckOPerator(db::Connection &connection, const QString &userName, const QString &password)
{
    using R = Result<AdminCheck>;
    // Both lookups below use the trimmed name, so the administrator test and the password test
    // concern the same entry.
    const QString name = userName.trimmed();
    const auto admin = IsSystemAdminName(connection, name);
    if (!admin)
        return R::failure(admin.error());
    // Someone who is not an administrator is turned away before his password is looked at. This is
    // an outcome and not a failure; failures are kept for lookups that did not work.
    if (!*admin)
        return AdminCheck{AdminConfirmation::NotAdministrator, {}};
    const auto login = CheckOperatorLogin(connection, name, password.trimmed());
    if (!login)
        return R::failure(login.error());
    switch (login->outcome) {
    case LoginOutcome::LoggedIn:
        return AdminCheck{AdminConfirmation::Confirmed, login->user.UserNo};
    case LoginOutcome::NewPasswordNeeded:
        // The user number comes along as it does for a confirmed login, so the caller knows whose
        // password has to be set. The other outcomes carry an empty number.
        return AdminCheck{AdminConfirmation::NewPasswordNeeded, login->user.UserNo};
    case LoginOutcome::Stopped:
        return AdminCheck{AdminConfirmation::Stopped, {}};
    // Both leave the switch and are reported as a wrong password. The name has already passed the
    // administrator test, so no separate outcome is kept for an unknown user.
    case LoginOutcome::UnknownUser:
    case LoginOutcome::WrongPassword:
        break;
    }
    return AdminCheck{AdminConfirmation::WrongPassword, {}};
}

QString AdminConfirmationText(AdminConfirmation outcome)
{
    switch (outcome) {
    case AdminConfirmation::Confirmed:
    // These two are not refusals and so fall through to the empty text at the end. A caller must
    // treat NewPasswordNeeded by its outcome, since its text looks the same as that of Confirmed.
    case AdminConfirmation::NewPasswordNeeded:
        break;
    case AdminConfirmation::NotAdministrator:
        return QStringLiteral("Olny administrator can do it!");
    case AdminConfirmation::WrongPassword:
        // Taken from the login's own texts, so the same refusal reads alike in both places.
        return LoginRefusalText(LoginOutcome::WrongPassword);
    case AdminConfirmation::Stopped:
        return LoginRefusalText(LoginOutcome::Stopped);
    }
    return {};
}

} // namespace tvx::frame
