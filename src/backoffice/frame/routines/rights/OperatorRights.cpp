/*
 * Supplies the data behind the rights editor and writes its result. The group tree leads to two
 * lists, the rights a group offers and the modules below it, each given a cleared SelectFlag
 * column. ShowOperatorRights and ToggleRight then change the choice in the rights list in memory,
 * and ChosenModules and ChosenRights turn the ticks into the number lists that SaveOperatorRights
 * takes. In the rights list the choice is kept twice, as the text SelectStr and the flag
 * SelectFlag, and setChosen keeps the two in step. The database is changed only in
 * SaveOperatorRights.
 */
#include "backoffice/frame/routines/rights/OperatorRights.h"

#include "backoffice/frame/routines/rights/Operators.h"
#include "platform/db/Connection.h"

#include <QSet>

namespace tvx::frame {

namespace {

const QString SelectStr = QStringLiteral("SelectStr");
const QString SelectFlag = QStringLiteral("SelectFlag");
const QString SysFlag = QStringLiteral("SysFlag");
const QString RightTypeNo = QStringLiteral("RightTypeNo");

// Builds one level of the tree from rows that were loaded once, calling itself for each group
// found. Each level scans the rows in their query order, so siblings stay sorted by AutoCode. With
// three groups in a single chain the calls reach depth 3, which the limit still allows.
QList<ModuleGroupNode> childrenOf(const db::DataSet &groups, const QString &parentNo, int depth)
{
    QList<ModuleGroupNode> nodes;
    // A group keyed "0" would be its own child: the depth of the tree stops the walk.
    if (depth > groups.rowCount())
        return nodes;
    for (int row = 0; row < groups.rowCount(); ++row) {
        if (groups.value(row, QStringLiteral("ParentNo")).toString() != parentNo)
            continue;
        ModuleGroupNode node{groups.value(row, QStringLiteral("GroupNo")).toString(),
                             groups.value(row, QStringLiteral("GropName")).toString(),
                             groups.value(row, QStringLiteral("AutoCode")).toString(),
                             {}};
        node.children = childrenOf(groups, node.GroupNo, depth + 1);
        nodes.append(node);
    }
    return nodes;
}

// The flag column of the working choice, cleared on every row.
void addChoiceFlag(db::DataSet &rows)
{
    db::FieldInfo flag;
    flag.name = SelectFlag;
    flag.type = QMetaType::Bool;
    flag.displayLabel = QStringLiteral("Choose");
    rows.addField(flag);
    // The index can be looked up only now that addField has created the column.
    const int column = rows.fieldIndex(SelectFlag);
    for (int row = 0; row < rows.rowCount(); ++row)
        rows.setValueAt(row, column, false);
    rows.acceptChanges();
}

// Changes both forms of the choice together. Code that sets only one of them would make the list
// show something other than what isChosen and ChosenRights read.
void setChosen(db::DataSet &rights, int row, bool chosen)
{
    rights.setValueAt(row, rights.fieldIndex(SelectStr), chosen ? QStringLiteral("Y") : QStringLiteral("N"));
    rights.setValueAt(row, rights.fieldIndex(SelectFlag), chosen);
}

// SelectStr decides for the rights list; the module list has no such column and is read through
// SelectFlag instead.
bool isChosen(const db::DataSet &rights, int row) { return rights.value(row, SelectStr).toString() == u'Y'; }

bool isViewRight(const db::DataSet &rights, int row) { return rights.value(row, SysFlag).toInt() == 1; }

} // namespace

Result<QList<ModuleGroupNode>> LoadModuleGroupTree(db::Connection &connection)
{
    // A null VisableFlag counts as visible. Groups below a hidden one do not appear either, even
    // if visible themselves, because the walk reaches a group only through its parent.
    const auto groups = connection.query(
        QStringLiteral("SELECT GroupNo, GropName, ParentNo, AutoCode FROM XTModuleGroup "
                       "WHERE COALESCE(VisableFlag, 0) = 0 ORDER BY AutoCode"));
    if (!groups)
        return Result<QList<ModuleGroupNode>>::failure(groups.error());
    return childrenOf(*groups, QStringLiteral("0"), 0);
}

Result<db::DataSet> P_GroupRight(db::Connection &connection, const QString &groupCode)
{
    // Each right starts as "N", since no operator is involved yet. Sorting by length before text
    // puts numbers held as text in numeric order: "2" comes before "10", where plain text order
    // would reverse them.
    auto rights = connection.query(
        QStringLiteral("SELECT g.GroupNo, CAST('N' AS VARCHAR(1)) AS SelectStr, s.RightTypeNo, s.RightTypeName, "
                       "s.AsRightName, COALESCE(s.SysFlag, 0) AS SysFlag "
                       "FROM XTGroupRight r "
                       "JOIN XTModuleGroup g ON g.GroupNo = r.GroupNo "
                       "JOIN XTSysRight s ON s.RightTypeNo = r.RightTypeNo "
                       "WHERE g.AutoCode = :GroupCode "
                       "ORDER BY LENGTH(s.RightTypeNo), s.RightTypeNo"),
        {{QStringLiteral("GroupCode"), groupCode}});
    if (!rights)
        return rights;
    rights->field(rights->fieldIndex(QStringLiteral("RightTypeName"))).displayLabel = QStringLiteral("Authority");
    addChoiceFlag(*rights);
    rights->first();
    return rights;
}

Result<db::DataSet> P_IniModuleName(db::Connection &connection, const QString &groupCodePrefix)
{
    // The start of the code is cut to the length of the prefix and compared: "01" takes in "01"
    // and "0102" but not "02". Unlike LIKE, this gives "%" and "_" in a code no special meaning.
    auto modules = connection.query(
        QStringLiteral("SELECT m.ModuleId, m.ModuleName FROM XTModule m "
                       "JOIN XTModuleGroup g ON g.GroupNo = m.GroupNo "
                       "WHERE SUBSTR(g.AutoCode, 1, :Length) = :GroupCode "
                       "ORDER BY g.AutoCode, m.ModuleId"),
        {{QStringLiteral("Length"), int(groupCodePrefix.size())}, {QStringLiteral("GroupCode"), groupCodePrefix}});
    if (!modules)
        return modules;
    modules->field(modules->fieldIndex(QStringLiteral("ModuleName"))).displayLabel = QStringLiteral("Module Name");
    addChoiceFlag(*modules);
    modules->first();
    return modules;
}

void SetModulesChosen(db::DataSet &modules, bool chosen)
{
    // Remembered and put back at the end, so ticking the whole list does not move the operator's
    // place in it.
    const int current = modules.currentRow();
    const int column = modules.fieldIndex(SelectFlag);
    for (int row = 0; row < modules.rowCount(); ++row)
        modules.setValueAt(row, column, chosen);
    modules.acceptChanges();
    modules.setCurrentRow(current);
}

QStringList ChosenModules(const db::DataSet &modules)
{
    QStringList chosen;
    for (int row = 0; row < modules.rowCount(); ++row)
        if (modules.value(row, SelectFlag).toBool())
            chosen << modules.value(row, QStringLiteral("ModuleId")).toString();
    return chosen;
}

Status ShowOperatorRights(db::Connection &connection, const QString &userNo, const QString &moduleId,
                          db::DataSet &rights)
{
    const auto admin = IsSystemAdminUserNo(connection, userNo);
    if (!admin)
        return Status::failure(admin.error());
    // Left empty for an administrator, whose rights come from his flag and not from rows in
    // XTOPRight.
    QSet<QString> held;
    if (!*admin) {
        const auto granted = connection.queryTexts(
            QStringLiteral("SELECT RightTypeNo FROM XTOPRight WHERE UserNo = :UserNo AND ModuleId = :ModuleId"),
            {{QStringLiteral("UserNo"), userNo}, {QStringLiteral("ModuleId"), moduleId}});
        if (!granted)
            return Status::failure(granted.error());
        held = QSet<QString>(granted->begin(), granted->end());
    }
    const int current = rights.currentRow();
    // Each row is set, to "N" as well as to "Y", so nothing remains of the operator or module
    // shown before. A right held in XTOPRight but missing from this list is not shown.
    for (int row = 0; row < rights.rowCount(); ++row)
        setChosen(rights, row, *admin || held.contains(rights.value(row, RightTypeNo).toString()));
    rights.acceptChanges();
    rights.setCurrentRow(current);
    return {};
}

void ToggleRight(db::DataSet &rights, int row)
{
    // A row outside the list, such as -1 for no selection, changes nothing.
    if (row < 0 || row >= rights.rowCount())
        return;
    const int current = rights.currentRow();
    // Keeps the rule that no right is chosen without the right to open the module. Take a list of
    // open, add and print with nothing chosen: toggling add sets add and open; toggling open after
    // that clears all three. Toggling add off again would leave open chosen.
    const bool viewRight = isViewRight(rights, row);
    if (isChosen(rights, row)) {
        setChosen(rights, row, false);
        if (viewRight)
            for (int other = 0; other < rights.rowCount(); ++other)
                setChosen(rights, other, false);
    } else {
        setChosen(rights, row, true);
        if (!viewRight)
            for (int other = 0; other < rights.rowCount(); ++other)
                if (isViewRight(rights, other))
                    setChosen(rights, other, true);
    }
    rights.acceptChanges();
    rights.setCurrentRow(current);
}

QStringList ChosenRights(const db::DataSet &rights)
{
    QStringList chosen;
    for (int row = 0; row < rights.rowCount(); ++row)
        if (isChosen(rights, row))
            chosen << rights.value(row, RightTypeNo).toString();
    return chosen;
}

Status SaveOperatorRights(db::Connection &connection, const LoginContext &login, const QString &userNo,
                          const QStringList &moduleIds, const QStringList &rightTypeNos)
{
    // Asked before the transaction starts, and refused for two reasons: the person logged in is
    // not an administrator, or the operator to be changed is one.
    if (Status may = RequireAdminOverOperator(connection, login, userNo,
                                              QString::fromLatin1(AdministratorHasAllRightsText));
        !may)
        return may;

    db::Transaction transaction(connection);
    if (!transaction.started())
        return transaction.beginStatus();
    // Both statements are prepared once and run again with new values for each module and right.
    auto remove = connection.prepare(
        QStringLiteral("DELETE FROM XTOPRight WHERE UserNo = :UserNo AND ModuleId = :ModuleId"));
    if (!remove)
        return Status::failure(remove.error());
    auto insert = connection.prepare(QStringLiteral(
        "INSERT INTO XTOPRight (UserNo, RightTypeNo, ModuleId) VALUES (:UserNo, :RightTypeNo, :ModuleId)"));
    if (!insert)
        return Status::failure(insert.error());
    for (const QString &moduleId : moduleIds) {
        // The old rows go first, so the new list replaces the rights on this module instead of
        // adding to them. Two modules and three rights make two deletes and six inserts. An empty
        // rightTypeNos leaves the operator without rights on these modules; an empty moduleIds
        // changes nothing.
        const db::Params module{{QStringLiteral("UserNo"), userNo}, {QStringLiteral("ModuleId"), moduleId}};
        if (auto removed = remove->execute(module); !removed)
            return Status::failure(removed.error());
        for (const QString &right : rightTypeNos) {
            // A copy of the module's key values, so that the right's number is added afresh for
            // each insert and module itself stays fit for the next one.
            db::Params row = module;
            row.set(QStringLiteral("RightTypeNo"), right);
            if (auto inserted = insert->execute(row); !inserted)
                return Status::failure(inserted.error());
        }
    }
    // The one place where the work is kept. The returns above leave before it, so a failure at the
    // second module does not commit the first.
    return transaction.commit();
}

} // namespace tvx::frame
