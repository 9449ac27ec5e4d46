/*
 * Maintains colour groups and size groups with one set of routines: the kind picks the table and
 * column names from colorSizeTables, and the statements are built around them. A group is a row in
 * the group table plus its members in the detail table. Groups are either shared or owned by one
 * goods through OwnerGoodsNo, and an owned group is replaced whole under a new number. The saving
 * and deleting of whole groups run in a transaction whose commit comes last. IsColorSizeInUse
 * stands apart and searches stock and bills for a colour or size of a goods.
 */
#include "backoffice/masterdata/rules/ColorSizeGroups.h"

#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/masterdata/rules/DeleteChecks.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace tvx::masterdata {

namespace {

// The table and column names come from colorSizeTables, never from input.
Status insertMembers(db::Connection &connection, const ColorSizeTables &t, const QString &groupNo,
                     const QStringList &memberNos)
{
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:GroupNo, :MemberNo)")
                            .arg(t.detailTable, t.groupKey, t.keyField);
    // Stops at the first failure with earlier members already inserted, so callers run it inside
    // their transaction and do not reach the commit. An empty list inserts nothing and succeeds.
    for (const QString &member : memberNos) {
        const Result<int> done = connection.execute(
            sql, {{QStringLiteral("GroupNo"), groupNo}, {QStringLiteral("MemberNo"), member}});
        if (!done)
            return Status::failure(done.error());
    }
    return {};
}

// Deleting from a group that has no members affects no rows and still counts as success.
Status deleteMembers(db::Connection &connection, const ColorSizeTables &t, const QString &groupNo)
{
    const Result<int> done = connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = :GroupNo").arg(t.detailTable, t.groupKey),
        {{QStringLiteral("GroupNo"), groupNo}});
    return done ? Status{} : Status::failure(done.error());
}

} // namespace

Result<db::DataSet> GroupMemberRows(db::Connection &connection, ColorSizeKind kind, const QString &groupNo,
                                    bool members)
{
    // Both statements below take the same six arguments in the same order, so %1 to %6 mean the
    // same name in each. The second gives the candidates not yet in the group; a null SystemFlag
    // counts as 0 there, so such rows are offered.
    const ColorSizeTables &t = colorSizeTables(kind);
    // The detail rows carry no position: members come in the order of their codes.
    const QString sql =
        members ? QStringLiteral("SELECT c.%1, c.%2, c.%3 FROM %4 d JOIN %5 c ON c.%1 = d.%1 "
                                 "WHERE d.%6 = :GroupNo ORDER BY c.%2")
                      .arg(t.keyField, t.codeField, t.nameField, t.detailTable, t.table, t.groupKey)
                // The system rows ("Non-Color", "Non-Size") mean "none" and belong to the
                // system group alone; in any other group they would make barcodes of them.
                : QStringLiteral("SELECT c.%1, c.%2, c.%3 FROM %5 c WHERE COALESCE(c.SystemFlag, 0) = 0 "
                                 "AND NOT EXISTS (SELECT 1 FROM %4 d WHERE d.%1 = c.%1 AND d.%6 = :GroupNo) "
                                 "ORDER BY c.%2")
                      .arg(t.keyField, t.codeField, t.nameField, t.detailTable, t.table, t.groupKey);
    return connection.query(sql, {{QStringLiteral("GroupNo"), groupNo}});
}

// Replaces the membership instead of comparing it, so memberNos must be the complete new list: a
// number left out is removed from the group, and an empty list leaves the group without members.
Status SaveGroupMembers(db::Connection &connection, ColorSizeKind kind, const QString &groupNo,
                        const QStringList &memberNos)
{
    const ColorSizeTables &t = colorSizeTables(kind);
    db::Transaction transaction(connection);
    if (!transaction.started())
        return transaction.beginStatus();
    // The old members have to go first; after the inserts this delete would remove the new ones as
    // well.
    if (Status s = deleteMembers(connection, t, groupNo); !s)
        return s;
    if (Status s = insertMembers(connection, t, groupNo, memberNos); !s)
        return s;
    return transaction.commit();
}

Status DeleteColorSizeGroup(db::Connection &connection, ColorSizeKind kind, const QString &groupNo)
{
    // System groups are refused before a transaction is opened or the database is asked.
    if (IsSystemColorSizeRow(groupNo))
        return Status::failure(QLatin1String(SystemDataNotDeletedText));
    const ColorSizeTables &t = colorSizeTables(kind);
    db::Transaction transaction(connection);
    if (!transaction.started())
        return transaction.beginStatus();
    // JBGoods names its group columns like the key of the group table (CGroupNo, SGroupNo), so
    // groupKey serves for this search too.
    const Result<QVariant> users = connection.scalar(
        QStringLiteral("SELECT COUNT(*) FROM JBGoods WHERE %1 = :GroupNo").arg(t.groupKey),
        {{QStringLiteral("GroupNo"), groupNo}});
    // A count that cannot be read refuses the delete just like a count above zero, so a group is
    // deleted only after it was seen to be unused.
    if (!users || users->toInt() > 0)
        return Status::failure(QLatin1String(RecordInUseText));
    // Members are deleted ahead of the group row they refer to, so a foreign key between the two
    // tables would not block the delete.
    if (!deleteMembers(connection, t, groupNo))
        return Status::failure(QLatin1String(RecordInUseText));
    const Result<int> group = connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = :GroupNo").arg(t.groupTable, t.groupKey),
        {{QStringLiteral("GroupNo"), groupNo}});
    if (!group)
        return Status::failure(QLatin1String(RecordInUseText));
    if (Status s = transaction.commit(); !s)
        return Status::failure(QLatin1String(RecordInUseText));
    return {};
}

// Decides from the key alone, without a query, so it can be asked before an editor changes the
// row.
Status CheckColorSizeChange(const QString &key)
{
    if (IsSystemColorSizeRow(key))
        return Status::failure(QLatin1String(SystemDataNotModifiedText));
    return {};
}

// Opens no transaction itself: SaveOwnGroup calls it inside its own, and a caller that needs both
// deletes to succeed or fail together has to provide one. A goods without an own group is a
// success.
Status RemoveOwnGroup(db::Connection &connection, ColorSizeKind kind, const QString &goodsNo)
{
    const ColorSizeTables &t = colorSizeTables(kind);
    const db::Params owner{{QStringLiteral("GoodsNo"), goodsNo}};
    // The members are found through the group rows that name the owner. If the group rows went
    // first, the inner SELECT would find nothing and the detail rows would stay behind without a
    // group.
    const Result<int> members = connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE OwnerGoodsNo = :GoodsNo)")
            .arg(t.detailTable, t.groupKey, t.groupTable),
        owner);
    if (!members)
        return Status::failure(members.error());
    const Result<int> groups =
        connection.execute(QStringLiteral("DELETE FROM %1 WHERE OwnerGoodsNo = :GoodsNo").arg(t.groupTable), owner);
    return groups ? Status{} : Status::failure(groups.error());
}

Result<QString> SaveOwnGroup(db::Connection &connection, const frame::LoginContext &login, ColorSizeKind kind,
                             const QString &goodsNo, const QString &goodsCode, const QStringList &memberNos)
{
    const ColorSizeTables &t = colorSizeTables(kind);
    db::Transaction transaction(connection);
    if (!transaction.started())
        return Result<QString>::failure(transaction.beginStatus().error());
    // The new number is taken while the previous group still holds its own.
    const Result<QString> groupNo = frame::GetNewKeyNo(connection, login, t.groupTable, t.groupKey, 6);
    if (!groupNo)
        return Result<QString>::failure(groupNo.error());
    // This also removes the previous members, so memberNos must hold the full list here as well.
    if (Status s = RemoveOwnGroup(connection, kind, goodsNo); !s)
        return Result<QString>::failure(s.error());
    // The owned group carries the goods code as its name. JBGoods is not updated here; the
    // returned number is what tells the caller which group the goods now has.
    const Result<int> group = connection.execute(
        QStringLiteral("INSERT INTO %1 (%2, %3, OwnerGoodsNo) VALUES (:GroupNo, :Name, :GoodsNo)")
            .arg(t.groupTable, t.groupKey, t.groupName),
        {{QStringLiteral("GroupNo"), *groupNo}, {QStringLiteral("Name"), goodsCode}, {QStringLiteral("GoodsNo"), goodsNo}});
    if (!group)
        return Result<QString>::failure(group.error());
    if (Status s = insertMembers(connection, t, *groupNo, memberNos); !s)
        return Result<QString>::failure(s.error());
    if (Status s = transaction.commit(); !s)
        return Result<QString>::failure(s.error());
    return *groupNo;
}

Result<bool> IsColorSizeInUse(db::Connection &connection, const QString &goodsNo, const QString &colorNo,
                              const QString &sizeNo)
{
    // Without a goods, or with neither a colour nor a size, there is nothing to look for, and the
    // answer is no without a query.
    if (goodsNo.isEmpty() || (colorNo.isEmpty() && sizeNo.isEmpty()))
        return false;
    // The colour takes precedence: when both numbers are given sizeNo is ignored, so a size is
    // tested by passing an empty colorNo. The two are not tested as a pair.
    const bool color = !colorNo.isEmpty();
    // The stock rows and the colour/size lines of every bill, whatever its state: a bill that
    // names the colour must still show it.
    const Result<QStringList> tables = connection.tableNames();
    if (!tables)
        return Result<bool>::failure(tables.error());
    const QString column = color ? QStringLiteral("ColorNo") : QStringLiteral("SizeNo");
    // A bill's colour/size rows name their goods through their line: OrderNo and SerialNo.
    QStringList probes{QStringLiteral("SELECT 1 FROM CKCurrStoreCS c WHERE c.GoodsNo = :GoodsNo AND c.%1 = :No").arg(column)};
    // Bill tables are recognised by their name in the database's own table list, so a new bill
    // type whose table ends in DetailCS is searched without a change here. The names go into the
    // statement text, hence the identifier check.
    for (const QString &table : *tables) {
        if (!table.endsWith(QLatin1String("DetailCS"), Qt::CaseInsensitive) || !db::isValidIdentifier(table))
            continue;
        // Cutting the last two characters gives the table of the bill's lines: "CKJHCheckDetailCS"
        // becomes "CKJHCheckDetail". Where that table does not exist the goods cannot be reached,
        // and no probe is added.
        const QString lines = table.chopped(2);
        if (tables->contains(lines, Qt::CaseInsensitive))
            probes << QStringLiteral("SELECT 1 FROM %1 c JOIN %2 d ON d.OrderNo = c.OrderNo AND d.SerialNo = c.SerialNo "
                                     "WHERE d.GoodsNo = :GoodsNo AND c.%3 = :No")
                          .arg(table, lines, column);
    }
    // One statement for all of them: the goods editor asks this for every colour it moves.
    QStringList exists;
    // The stock probe is in the list from the start, so the joined condition is never empty, even
    // in a database without bill tables.
    for (const QString &probe : probes)
        exists << QStringLiteral("EXISTS (%1)").arg(probe);
    // The probes share the parameter names :GoodsNo and :No, so one pair of values serves however
    // many tables were found. The CASE turns the condition into a plain 1 or 0 that can be read as
    // a number.
    const Result<QVariant> used = connection.scalar(
        QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(exists.join(QStringLiteral(" OR "))),
        {{QStringLiteral("GoodsNo"), goodsNo}, {QStringLiteral("No"), color ? colorNo : sizeNo}});
    if (!used)
        return Result<bool>::failure(used.error());
    return used->toInt() == 1;
}

} // namespace tvx::masterdata
