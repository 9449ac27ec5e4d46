#pragma once

#include "backoffice/masterdata/rules/MasterTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// Steps of an editor's save around its checks: the code proposal before them, the values set
// before the record is written after them.

// When the kind proposes codes and the current row's code is empty, writes the next free
// numeric code of the kind's length into it. Other kinds and filled codes are left alone.
Status ProposeRecordCode(db::Connection &connection, MasterKind kind, db::DataSet &record);

// Sets what every save of the kind writes: a null StopFlag of employees, suppliers, clients
// and warehouses becomes 0; empty references to other lists become null; an employee who is
// no shopping guide has no shop and no counter; a new stock in/out type is no system type.
Status PrepareRecordForSave(MasterKind kind, db::DataSet &record, bool adding);

// The key of a new stock in/out type: the largest key plus one (1 in an empty table). Taken
// inside the transaction that inserts the row; a key taken meanwhile makes the insert fail.
Result<int> NextSTInOutTypeNo(db::Connection &connection);

} // namespace tvx::masterdata
