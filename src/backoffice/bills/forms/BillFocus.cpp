/*
 * Moves the focus to the control behind a failed check and turns the check into a Status.
 */
#include "backoffice/bills/forms/BillFocus.h"

#include <QLineEdit>
#include <QWidget>

namespace tvx::bills {

Status FocusOnFailure(QWidget &window, const BillCheck &failed)
{
    if (failed && !failed->field.isEmpty()) {
        QWidget *control = window.findChild<QLineEdit *>(QStringLiteral("db") + failed->field);
        // A control whose headerField property matches wins over the "db" editor; the last match
        // counts.
        for (QWidget *child : window.findChildren<QWidget *>()) {
            if (child->property(HeaderFieldProperty).toString().compare(failed->field, Qt::CaseInsensitive) == 0)
                control = child;
        }
        if (control)
            control->setFocus(Qt::OtherFocusReason);
    }
    return CheckStatus(failed);
}

} // namespace tvx::bills
