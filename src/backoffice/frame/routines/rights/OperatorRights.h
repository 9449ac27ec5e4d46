#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// The rights editor's side of the rights tables: the module groups, the modules of a group
// and the kinds of right its modules offer, an operator's rights on one module, and the
// writing of XTOPRight. What is written takes effect in the next window the operator opens.

// A module group (XTModuleGroup) with the visible groups below it.
struct ModuleGroupNode {
    QString GroupNo;
    QString GropName;
    QString AutoCode;
    QList<ModuleGroupNode> children;
};

// The visible groups (VisableFlag not 1) from the top ("0") down, each with its children.
Result<QList<ModuleGroupNode>> LoadModuleGroupTree(db::Connection &connection);

// The kinds of right of the top-level group with the code `groupCode`: GroupNo, SelectStr
// ("N" until an operator's rights are shown), RightTypeNo, RightTypeName, AsRightName,
// SysFlag (1 on the right to open a module) and the flag SelectFlag that shows SelectStr.
Result<db::DataSet> P_GroupRight(db::Connection &connection, const QString &groupCode);

// The modules of the groups whose code begins with `groupCodePrefix`: ModuleId, ModuleName
// and the working selection SelectFlag, cleared.
Result<db::DataSet> P_IniModuleName(db::Connection &connection, const QString &groupCodePrefix);

// Ticks or unticks every module of P_IniModuleName.
void SetModulesChosen(db::DataSet &modules, bool chosen);

// ModuleId of the ticked modules.
QStringList ChosenModules(const db::DataSet &modules);

// Shows in the rights of P_GroupRight what the operator `userNo` holds on the module: every
// right for a system administrator, else exactly the rights of XTOPRight.
Status ShowOperatorRights(db::Connection &connection, const QString &userNo, const QString &moduleId,
                          db::DataSet &rights);

// The choice of one right in the rights list (the current row stays): a chosen right is given up, and giving up the
// right to open the module gives up every right; a right that is chosen brings the right to
// open the module with it.
void ToggleRight(db::DataSet &rights, int row);

// RightTypeNo of the rights shown as chosen.
QStringList ChosenRights(const db::DataSet &rights);

// Gives the operator `userNo` exactly the rights `rightTypeNos` on each module of
// `moduleIds`, in one transaction; his rights on other modules stay. Only the system
// administrator may, and a system administrator is never given rights (he holds them all).
Status SaveOperatorRights(db::Connection &connection, const LoginContext &login, const QString &userNo,
                          const QStringList &moduleIds, const QStringList &rightTypeNos);

// Texts of the refusals.
inline constexpr const char *AdministratorHasAllRightsText =
    "The system's  administrator has all the authority. he need not to be authorized!";

} // namespace tvx::frame
