#pragma once

#include "shared/routines/SqlCondition.h"

#include <QString>

namespace tvx::db {
class Dialect;
}

namespace tvx::frame {

// The conditions the data windows put into their dictionary SQL besides the operator's own
// (those come from the query-condition dialog). Values are parameters; the names of the
// parameters are the windows' own, so they join any dictionary text.

// The clients the logged-in operator may see: the condition of the login, or for a program
// that has none yet, the one the operator's rights give; nothing when it cannot be read.
SqlCondition ClientVisibilityCondition();

// Rows of the type node with the AutoCode `autoCode` and of every node below it.
SqlCondition TypePathCondition(const db::Dialect &dialect, const QString &autoCode);

} // namespace tvx::frame
