/*
 * Works out what the logged-in operator may do in one module's window. RightsApply first decides
 * whether rights count at all; then an administrator gets the full action list, and anyone else
 * gets what the joined rights tables hold for his number. Stored right names are translated into
 * action names by actionOfRight, which draws on the same list as RightsBearingActions.
 */
#include "backoffice/frame/routines/rights/ModuleRights.h"

#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"

namespace tvx::frame {

namespace {

// The windows that are never logged, and the administrator's re-login.
bool runsAroundLogin(const QString &moduleNo)
{
    return IsUnloggedModule(moduleNo) || moduleNo == QLatin1String("frmOpertorLogin");
}

// The action a right unlocks; empty for rights that no standard action carries.
QString actionOfRight(const QString &rightName)
{
    // The stored name and the action name differ for this one right, so it is mapped by hand.
    if (rightName.compare(QLatin1String("bDelete"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("bDeleteOrder");
    // The result is spelled as in the list, whatever the stored case: "BADD" gives "bAdd". The
    // action bDeleteOrder is skipped, so it can be reached only through "bDelete".
    for (const QString &action : RightsBearingActions())
        if (action != QLatin1String("bDeleteOrder") && action.compare(rightName, Qt::CaseInsensitive) == 0)
            return action;
    return {};
}

} // namespace

const QStringList &RightsBearingActions()
{
    static const QStringList names = {QStringLiteral("bAdd"),   QStringLiteral("bEdit"),
                                      QStringLiteral("bDeleteOrder"), QStringLiteral("bPrint"),
                                      QStringLiteral("bExcel"), QStringLiteral("bCheck"),
                                      QStringLiteral("bRed"),   QStringLiteral("bUnCheck")};
    return names;
}

bool RightsApply(const LoginContext &login, const QString &moduleNo)
{
    return !runsAroundLogin(moduleNo) && !login.CurrentUserName.isEmpty();
}

Result<ModuleRights> LoadModuleRights(db::Connection &connection, const LoginContext &login,
                                      const QString &moduleNo)
{
    ModuleRights rights;
    // The defaults go back unchanged: applied false, viewRight true and no granted actions. A
    // caller must look at applied before it reads the empty list as a refusal.
    if (!RightsApply(login, moduleNo))
        return rights;
    rights.applied = true;

    // The administrator is looked up by user code, the granted rights below by user number, so
    // both fields of the login must belong to the same operator.
    const Result<bool> admin = IsSystemAdmin(connection, login.CurrentUserCode);
    if (!admin)
        return Result<ModuleRights>::failure(admin.error());
    if (*admin) {
        rights.grantedActions = RightsBearingActions();
        return rights;
    }

    const auto held = connection.query(
        QStringLiteral("SELECT s.AsRightName, COALESCE(s.SysFlag, 0) AS SysFlag "
                       "FROM XTOPRight o "
                       "JOIN XTModule m ON m.ModuleId = o.ModuleId "
                       "JOIN XTSysRight s ON s.RightTypeNo = o.RightTypeNo "
                       "WHERE o.UserNo = :UserNo AND m.ModuleNo = :ModuleNo"),
        {{QStringLiteral("UserNo"), login.CurrentUserNo}, {QStringLiteral("ModuleNo"), moduleNo}});
    if (!held)
        return Result<ModuleRights>::failure(held.error());

    // The default is true, so it has to be withdrawn before the rows are read; from here the
    // module opens only if a row with SysFlag 1 turns up.
    rights.viewRight = false;
    QStringList actions;
    for (int row = 0; row < held->rowCount(); ++row) {
        if (held->value(row, QStringLiteral("SysFlag")).toInt() == 1) {
            rights.viewRight = true;
            continue;
        }
        const QString action = actionOfRight(held->value(row, QStringLiteral("AsRightName")).toString());
        // Two rights may lead to the same action, which is listed once.
        if (!action.isEmpty() && !actions.contains(action))
            actions.append(action);
    }
    // Actions count only together with the right to open the module. Rows for bAdd and bPrint
    // without a SysFlag 1 row leave grantedActions empty.
    if (rights.viewRight)
        rights.grantedActions = actions;
    return rights;
}

} // namespace tvx::frame
