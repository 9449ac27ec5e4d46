#pragma once

#include "backoffice/bills/rules/BillCheck.h"

class QWidget;

namespace tvx::bills {

// The property that names the header field of a control that is not the field's "db" editor
// (a drop-down list, a check box).
inline constexpr char HeaderFieldProperty[] = "headerField";

// Sends the focus to the control of the failed check's field, so that the operator is there
// once the message is closed; the failure comes back as the save's status.
Status FocusOnFailure(QWidget &window, const BillCheck &failed);

} // namespace tvx::bills
