#pragma once

#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// The operators of an account book (JBUser): who may change them, their passwords, their
// deletion, and the administrator's confirmation before destructive work. Only the system
// administrator changes other operators; every routine here checks that itself, whatever
// the window showed.

inline constexpr const char *OnlyAdministratorText = "Only system administrator can use this function!";

// True when the operator with the key `userNo` is a system administrator (SystemFlag 1).
Result<bool> IsSystemAdminUserNo(db::Connection &connection, const QString &userNo);

// Success when the logged-in operator is the system administrator; else the failure
// OnlyAdministratorText.
Status RequireSystemAdmin(db::Connection &connection, const LoginContext &login);

// RequireSystemAdmin, and the failure `refusal` when the operator `userNo` is a system
// administrator himself: the work of administrators on other operators.
Status RequireAdminOverOperator(db::Connection &connection, const LoginContext &login, const QString &userNo,
                                const QString &refusal);

// Whether the logged-in operator may change the operator `userNo`, or add one when `userNo`
// is empty: the system administrator may change anyone; any other operator only his own
// row, and never a system administrator's.
Result<bool> MayEditOperator(db::Connection &connection, const LoginContext &login, const QString &userNo);

// The checks of the operator editor before a save: the refusal to show, or an empty text.
QString CheckOperatorInput(const QString &code, const QString &name, const QString &password,
                           const QString &confirmation);

// Gives the operator a new password, stored as its hash, with the checks and the storing of a
// first password (no empty password, no blanks at either end).
Status SetOperatorPassword(db::Connection &connection, const QString &userNo, const QString &password);

// The logged-in operator's change of his own password; the refusal comes back as the failure
// ("The old password you input is wrong!" and the like).
Status ChangeOwnPassword(db::Connection &connection, const LoginContext &login, const QString &oldPassword,
                         const QString &newPassword, const QString &confirmation);

// Deletes an operator with his rights, in one transaction. Only the system administrator may,
// and a system administrator's row is never deleted.
Status DeleteOperator(db::Connection &connection, const LoginContext &login, const QString &userNo);

// UserName of every system administrator, by UserNo: the names the re-login offers.
Result<QStringList> AdministratorNames(db::Connection &connection);

// The confirmation by a system administrator (the re-login before destructive work on
// account books). Only a confirmed administrator gives Confirmed; an administrator without a
// password yet (that of a new book) gives NewPasswordNeeded and confirms once he has set one
// (SetFirstPassword), as at his first login.
enum class AdminConfirmation { Confirmed, NotAdministrator, WrongPassword, Stopped, NewPasswordNeeded };
struct AdminCheck {
    AdminConfirmation outcome = AdminConfirmation::WrongPassword;
    QString userNo; // set for Confirmed and NewPasswordNeeded
};
Result<AdminCheck> CheckOPerator(db::Connection &connection, const QString &userName, const QString &password);
// The refusal to show for an outcome; empty for Confirmed.
QString AdminConfirmationText(AdminConfirmation outcome);

} // namespace tvx::frame
