#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

#include <functional>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// How a record editor was opened (EditFlag).
inline constexpr int EditFlagAdd = 1;
inline constexpr int EditFlagModify = 2;
inline constexpr int EditFlagView = 3;

// The key of a new row of a table that numbers its rows in a way of its own; runs inside the
// save's transaction.
using NewRecordKey = std::function<Result<QVariant>(db::Connection &)>;

// The record a master-data editor writes: the current row of `record`, into `table`, found
// by `keyField`. With `codeField` set, the visible code must not be another row's.
struct RecordTarget {
    QString table;
    QString keyField;
    QString codeField;   // empty: no code check
    bool adding = false; // a new row: it gets its key on save
    QString moduleCName; // for the operation log
    NewRecordKey newKey; // empty: GetNewKeyNo(table, key, 6)
};

enum class RecordSaveFailure { None, DuplicateCode, Database };

struct RecordSaveResult {
    RecordSaveFailure failure = RecordSaveFailure::None;
    QString key;   // the key of the saved row
    QString code;  // the code that another row holds already
    QString error; // what went wrong, for a database failure
    Status log;    // the log row of a saved record; its failure leaves the record saved
    bool ok() const { return failure == RecordSaveFailure::None; }
};

// Runs after the row is written and before the commit; a failure rolls the save back.
using InSaveTransaction = std::function<Status(db::Connection &, db::DataSet &record)>;

// Writes the current row in one transaction: a row of a table with a DownLogNo column is
// stamped with the next counter (also when nothing else changed, so the point of sale takes
// it again); a new row gets its key (target.newKey); the row goes through
// applyUpdates; then `also` runs. After the commit the change marks are accepted and the
// log gets "Add <name>" or "Modify <name>" (result.log). On failure nothing is written, the change marks
// stay for the next attempt and the row is back in editing.
RecordSaveResult SaveRecord(db::Connection &connection, const LoginContext &login, const RecordTarget &target,
                            db::DataSet &record, const InSaveTransaction &also = {});

// Puts GetNewCode(table, codeField, length) into the record's code when it is empty.
Status ProposeRecordCode(db::Connection &connection, const QString &table, const QString &codeField, int length,
                         db::DataSet &record);

} // namespace tvx::frame
