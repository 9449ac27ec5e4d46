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
}

namespace tvx::crm {

// What the operator typed or chose on the first page of the share and transfer windows; empty
// values do not narrow the search. Code and name are contained in the client's, the others
// equal to its type, level, source and state names.
struct ClientSearch {
    QString clientCode;
    QString clientName;
    QString typeName;
    QString levelName;
    QString sourceName;
    QString statusName;
};

// The clients `userNo` may see that meet the search, through P_MoveShareClient (every value a
// parameter), each with SelectFlag 0.
Result<db::DataSet> FindShareClients(db::Connection &connection, const QString &userNo, const ClientSearch &search);

// The ClientNo of every row whose SelectFlag is set, in row order.
QStringList MarkedClients(const db::DataSet &clients);

struct ChangeOperator {
    QString userNo;
    QString userName;
};

enum class OperatorChange { Share = 1, Transfer = 2 };

// The reason line that Next adds for the operator: "Operator: <name>  shared client" or
// "  transfered client".
QString ChangeReasonLine(OperatorChange kind, const QString &operatorName);

// Gives `to` access to the client and logs one KHOPChange row (source's name, destination's
// name, the reason, "Shware" or "Transfer", the server time). A transfer takes the source's
// access away first. Runs in the caller's transaction; errors reach the caller.
Status RecordOperatorChange(db::Connection &connection, const frame::LoginContext &login, const QString &clientNo,
                            const ChangeOperator &from, const ChangeOperator &to, OperatorChange kind,
                            const QString &reason);

// Every destination operator, in order, for every client, in order, in one transaction: a
// failure anywhere leaves every client and the log as they were.
Status ChangeClientOperators(db::Connection &connection, const frame::LoginContext &login, const QStringList &clients,
                             const ChangeOperator &from, const QList<ChangeOperator> &to, OperatorChange kind,
                             const QString &reason);

} // namespace tvx::crm
