#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QMetaType>

namespace tvx::db {
class Connection;
}

namespace tvx::accountdb {

// P_MoveShareClient: the clients offered for sharing and transferring. Every input is a value,
// never SQL text: UserNo (the operator whose visible clients are offered; a system
// administrator sees every client), and the optional search values ClientCode and ClientName
// (contained in the client's code and name) and TypeName, LevelName, KHSoureceName and
// KHStatusNAme (equal to the client's type, level, source and state names). The output
// "Rows" holds a db::DataSet, one row per client in code order, with SelectFlag (0), ClientNo,
// ClientCode, ClientName, TypeName, LevelName, ClientKindName, KHSoureceName, KHStatusNAme,
// CreaditNAme, IndustryName and Demand.
Result<db::Params> moveShareClient(db::Connection &connection, const db::Params &params);

} // namespace tvx::accountdb

Q_DECLARE_METATYPE(tvx::db::DataSet)
