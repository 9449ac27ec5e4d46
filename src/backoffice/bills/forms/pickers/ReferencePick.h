#pragma once

#include "backoffice/bills/rules/pickers/ReferencePickers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

class QWidget;

namespace tvx::bills {

enum class PickOutcome {
    Filled,      // a row was found or chosen and copied
    Cleared,     // nothing chosen: the reference was cleared
    KeptAsItWas, // nothing chosen, and this reference keeps what it had
    NotFound,    // the typed text matched nothing and nothing was chosen: the name was put back
};

// The lookup-or-pick of one reference into the current row of `target`: the typed `text` is
// looked up exactly, or the pick dialog opens filtered by it; what was chosen is copied, and
// nothing chosen clears the reference or keeps it as `picker` says. A text that matched
// nothing leaves the reference as it was, so a mistyped code changes nothing.
Result<PickOutcome> PickReference(const ReferencePicker &picker, const QString &text, db::DataSet &target,
                                  QWidget *owner);

// The hint of PickOutcome::NotFound.
QString NotFoundText(const ReferencePicker &picker, const QString &text);

} // namespace tvx::bills
