#pragma once

#include "backoffice/frame/forms/query/ConditionPickers.h"
#include "backoffice/masterdata/rules/Lookups.h"

#include <QString>

namespace tvx::masterdata {

// A value picker of the query-condition dialog over the lookup-or-pick routine of `kind`:
// the member's dialog opens at once with every row it offers; the condition compares the
// chosen row's `keyField` and the box shows its `textField`. Errors are shown.
frame::ConditionPickers::Picker LookupConditionPicker(LookupKind kind, const QString &codeField,
                                                      const QString &keyField, const QString &textField);

} // namespace tvx::masterdata
