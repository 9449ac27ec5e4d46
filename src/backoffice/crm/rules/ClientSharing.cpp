/*
 * Finds clients for an operator, collects the ticked ones and shares or transfers them to other
 * operators. The search returns rows whose SelectFlag marks the choice; the numbers gathered from
 * them are then passed on as the client list of a change. Each pairing of client and destination
 * changes the access rights and writes a log row, and one transaction spans all pairings.
 */
#include "backoffice/crm/rules/ClientSharing.h"

#include "accountdb/MoveShareClient.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "platform/db/Connection.h"

namespace tvx::crm {

Result<db::DataSet> FindShareClients(db::Connection &connection, const QString &userNo, const ClientSearch &search)
{
    auto result = connection.callProcedure(QStringLiteral("P_MoveShareClient"),
                                           {{QStringLiteral("UserNo"), userNo},
                                            {QStringLiteral("ClientCode"), search.clientCode},
                                            {QStringLiteral("ClientName"), search.clientName},
                                            {QStringLiteral("TypeName"), search.typeName},
                                            {QStringLiteral("LevelName"), search.levelName},
                                            {QStringLiteral("KHSoureceName"), search.sourceName},
                                            {QStringLiteral("KHStatusNAme"), search.statusName}});
    if (!result)
        return Result<db::DataSet>::failure(result.error());
    // The procedure's result set lies under the name Rows as a QVariant; if it held no DataSet,
    // the conversion would give a default-constructed one.
    return result->value(QStringLiteral("Rows")).value<db::DataSet>();
}

QStringList MarkedClients(const db::DataSet &clients)
{
    QStringList marked;
    // A null flag converts to 0 and so counts as not marked.
    for (int row = 0; row < clients.rowCount(); ++row)
        if (clients.value(row, QStringLiteral("SelectFlag")).toInt() != 0)
            marked << clients.value(row, QStringLiteral("ClientNo")).toString();
    return marked;
}

QString ChangeReasonLine(OperatorChange kind, const QString &operatorName)
{
    return QStringLiteral("Operator: ") + operatorName
        + (kind == OperatorChange::Share ? QStringLiteral("  shared client") : QStringLiteral("  transfered client"));
}

Status RecordOperatorChange(db::Connection &connection, const frame::LoginContext &login, const QString &clientNo,
                            const ChangeOperator &from, const ChangeOperator &to, OperatorChange kind,
                            const QString &reason)
{
    // Removal comes before the grant: if source and destination were the same operator, the
    // opposite order would leave that operator without access.
    if (kind == OperatorChange::Transfer)
        if (Status removed = frame::SetClientOperatorRight(connection, clientNo, from.userNo, true); !removed)
            return removed;
    if (Status added = frame::SetClientOperatorRight(connection, clientNo, to.userNo, false); !added)
        return added;
    // A key is drawn for every log row, as each pairing is logged separately.
    const auto key = frame::GetNewKeyNo(connection, login, QStringLiteral("KHOPChange"), QStringLiteral("KHOPChangeNo"), 4);
    if (!key)
        return Status::failure(key.error());
    const auto now = frame::GetServerTime(connection);
    if (!now)
        return Status::failure(now.error());
    // The log keeps the operators' names, not their numbers, so renaming an operator later does
    // not change old rows. A query on ChangeType has to use the stored spelling Shware.
    return Status::of(connection.execute(
        QStringLiteral("INSERT INTO KHOPChange (KHOPChangeNo, ChangeDate, ClientNo, OldOpName, NewOpName, Reasons, "
                       "ChangeType) VALUES (:No, :Date, :Client, :Old, :New, :Reasons, :Type)"),
        {{QStringLiteral("No"), *key},
         {QStringLiteral("Date"), *now},
         {QStringLiteral("Client"), clientNo},
         {QStringLiteral("Old"), from.userName},
         {QStringLiteral("New"), to.userName},
         {QStringLiteral("Reasons"), reason},
         {QStringLiteral("Type"), kind == OperatorChange::Share ? QStringLiteral("Shware") : QStringLiteral("Transfer")}}));
}

// Two destinations and three clients give six log rows: the three clients for the first
// destination, then the same three for the second. An empty list on either side changes nothing
// and still commits.
Status ChangeClientOperators(db::Connection &connection, const frame::LoginContext &login, const QStringList &clients,
                             const ChangeOperator &from, const QList<ChangeOperator> &to, OperatorChange kind,
                             const QString &reason)
{
    db::Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();
    for (const ChangeOperator &destination : to)
        for (const QString &client : clients)
            if (Status st = RecordOperatorChange(connection, login, client, from, destination, kind, reason); !st)
                return st;
    return tx.commit();
}

} // namespace tvx::crm
