#pragma once

#include "backoffice/masterdata/rules/MasterTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// Steps of an editor's save after its checks, before the record is written.

// Sets what every save of the kind writes: a null StopFlag of employees, suppliers, clients
// and warehouses becomes 0; empty references to other lists become null; an employee who is
// no shopping guide has no shop and no counter; a new stock in/out type is no system type.
Status PrepareRecordForSave(MasterKind kind, db::DataSet &record, bool adding);

// The key of a new stock in/out type: the largest key plus one (1 in an empty table). Taken
// inside the transaction that inserts the row; a key taken meanwhile makes the insert fail.
Result<int> NextSTInOutTypeNo(db::Connection &connection);

} // namespace tvx::masterdata
