/*
 * Builds masked line edits that belong to the given parent and carry the object name passed in.
 */
#include "backoffice/frame/forms/rights/RightsWidgets.h"

#include <QLineEdit>

namespace tvx::frame {

QLineEdit *passwordEdit(const char *objectName, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace tvx::frame
