#pragma once

#include "platform/db/Result.h"
#include "shared/routines/PasswordHash.h"

#include <QString>

namespace tvx::db {
class Connection;
class DataSet;
}

namespace tvx::frame {

struct LoginContext;

// Rights questions of the back office. Every value reaches the database as a parameter; an
// unknown operator, module or right gives false, a database error a failure.

// True when JBUser has the operator code / name with SystemFlag 1.
Result<bool> IsSystemAdmin(db::Connection &connection, const QString &userCode);
Result<bool> IsSystemAdminName(db::Connection &connection, const QString &userName);

// True when the password matches the operator's stored password hash. A password still kept
// as typed (books of older versions) is accepted once and replaced by its hash.
Result<bool> CheckUserPassword(db::Connection &connection, const QString &userCode, const QString &password);
// The end of CheckUserPassword for a comparison already made: `check` is
// CheckStoredPassword(stored, password) for the operator's stored value `stored`.
Result<bool> AcceptPasswordCheck(db::Connection &connection, const QString &userCode, const QString &stored,
                                 const QString &password, PasswordCheck check);

// True when the logged-in operator (login.CurrentUserCode) is the system administrator, or
// when `userNo` holds the right named `rightName` (XTSysRight.AsRightName) on the module.
Result<bool> CheckRight(db::Connection &connection, const LoginContext &login, const QString &userNo,
                        const QString &moduleNo, const QString &rightName);

// True for the system administrator, or when login.CurrentUserNo holds any right on the module.
Result<bool> CheckModuleRight(db::Connection &connection, const LoginContext &login, const QString &moduleNo);

// Caption of the module (its main XTModule row); empty when there is none.
Result<QString> GetModuleName(db::Connection &connection, const QString &moduleNo);

// Masks cost prices: the named fields (empty names are skipped) show "0.###" to operators with
// a right on the pseudo module "CostPriceView" and "******" to the others. Only the display
// format changes, never the values.
Status SetCostPriceFormat(db::Connection &connection, const LoginContext &login, db::DataSet &dataSet,
                          const QString &field1, const QString &field2 = {}, const QString &field3 = {});

// The condition on JBClient rows that the operator may see: " 1=1 " for the administrator,
// else the rows whose OperatorRight is null or holds the token "P" + userNo + "P". With
// `forQuotedText` every quote is doubled, for a condition that travels inside a quoted text.
// The operator number is written into the text, so anything but digits is refused.
Result<QString> GetClientRightWhere(db::Connection &connection, const QString &userNo, const QString &userCode,
                                    bool forQuotedText);

// Grants (appends the operator's token unless present) or withdraws (removes every occurrence
// of it) one client's visibility for one operator, in one statement.
Status SetClientOperatorRight(db::Connection &connection, const QString &clientNo, const QString &userNo, bool remove);

} // namespace tvx::frame
