/*
 * Creates the named child widgets of the pick dialogs, with auto-default switched off on buttons
 * because Qt turns it on for push buttons inside a dialog.
 */
#include "backoffice/bills/forms/pick/PickControls.h"

#include <QLineEdit>
#include <QPushButton>

namespace tvx::bills {

QPushButton *PickButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *PickEditor(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace tvx::bills
