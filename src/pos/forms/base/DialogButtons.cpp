/*
 * Builds a button for a touch dialog's row; `parent` owns it, and callers get the pointer so that
 * they can connect its click.
 */
#include "pos/forms/base/DialogButtons.h"

#include <QBoxLayout>
#include <QPushButton>

namespace tvx::pos {

QPushButton *AddDialogButton(QBoxLayout &row, QWidget *parent, const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumHeight(40);
    row.addWidget(button);
    return button;
}

} // namespace tvx::pos
