#pragma once

#include "shared/routines/SqlCondition.h"

#include <QString>

namespace tvx::db {
class DataSet;
}

namespace tvx::frame {

class TfrmRoot;

// Runs the query-condition dialog of `window`'s module over the window's condition rows
// `conditions` (opened on the XTFilterTemp layout here when it has no fields yet, and kept
// by the window so that its conditions are listed again next time). `where` receives the
// condition with its parameter values and `explain` its explanation; both are empty when
// the operator cancelled or gave no condition. False only when the module's fields could
// not be read; nothing is shown then. Callers join `where` to their own condition with
// JoinConditions.
bool ShowFilterDialog(TfrmRoot &window, db::DataSet &conditions, SqlCondition &where, QString &explain);

} // namespace tvx::frame
