#pragma once

#include "backoffice/masterdata/rules/MasterTable.h"

namespace tvx::frame {
class TfrmRootBaseInfo;
}

namespace tvx::masterdata {

// Makes the list's Delete go through the deletion rules of the kind: a row of the system is
// refused with an error box before anything is asked; otherwise the operator confirms, the
// operation log gets its entry, and the row is deleted unless it is in use (balance or
// references), which is told in a hint box. The list is then requeried.
void UseMasterRowDelete(frame::TfrmRootBaseInfo &list, MasterKind kind);

} // namespace tvx::masterdata
