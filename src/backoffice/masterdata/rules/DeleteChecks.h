#pragma once

#include "backoffice/masterdata/rules/MasterTable.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

inline constexpr const char *SystemRowText = "System administrator's data can not be deleted!";
inline constexpr const char *RecordInUseText = "The data has set up the business relation, it can not be deleted.";

// Whether the record with `key` may be deleted; a refusal carries the message to show: a row
// of the system (SysFlag 1) gives SystemRowText; a record whose balance is not zero at the
// amount scale, or that another row of the book refers to (the kind's references, or any
// column named like its key in another table), gives RecordInUseText. A key that names no
// row may be deleted (there is nothing to delete).
Status CheckDeleteAllowed(db::Connection &connection, MasterKind kind, const QString &key);

// Checks and deletes the record in one transaction. A delete that the database refuses (a row
// referring to it that the checks do not know) gives RecordInUseText as well.
Status DeleteMasterRecord(db::Connection &connection, MasterKind kind, const QString &key);

} // namespace tvx::masterdata
