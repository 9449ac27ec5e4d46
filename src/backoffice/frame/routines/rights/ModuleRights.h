#pragma once

#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// The standard window actions that carry a right, by object name.
const QStringList &RightsBearingActions();

// What the operator may do in one module's window.
struct ModuleRights {
    bool applied = false;  // see RightsApply(); unapplied, actions keep their own state
    bool viewRight = true;
    QStringList grantedActions;  // a subset of RightsBearingActions()
};

// False for the windows that run before or around the login, and while no operator is
// logged in: rights are then not applied at all.
bool RightsApply(const LoginContext &login, const QString &moduleNo);

// The rights of the logged-in operator on `moduleNo`. The system administrator holds every
// right. Anyone else holds exactly what XTOPRight grants: the right of kind SysFlag 1 to open
// the module, and one action per other right ("bDelete" unlocks the action "bDeleteOrder").
// A module that XTModule does not know therefore grants nothing.
Result<ModuleRights> LoadModuleRights(db::Connection &connection, const LoginContext &login,
                                      const QString &moduleNo);

} // namespace tvx::frame
