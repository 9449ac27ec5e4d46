#pragma once

#include "backoffice/masterdata/rules/MasterTable.h"
#include "platform/db/DataSet.h"

#include <QString>

#include <optional>

namespace tvx::masterdata {

// The first check of an editor's save that the record fails: the text of its hint box and
// the field that gets the focus (unless moveFocus is false).
struct RecordRefusal {
    QString field;
    QString message;
    bool moveFocus = true;
};

// Runs the checks of the kind's record editor in their order on the current row of `record`.
std::optional<RecordRefusal> CheckRecord(MasterKind kind, const db::DataSet &record);

} // namespace tvx::masterdata
