/*
 * Makes the buttons and button rows that the dialogs share, so that naming, Enter behaviour and
 * alignment are the same in each.
 */
#include "backoffice/frame/forms/base/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tvx::frame {

QPushButton *DialogButton(const QString &caption, const char *objectName, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons)
{
    // Created without a parent: the caller has to add the row to its own layout, which then owns
    // it.
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace tvx::frame
