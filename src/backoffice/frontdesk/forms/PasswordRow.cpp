/*
 * Appends a caption and a masked edit box to the grid of an editor body.
 */
#include "backoffice/frontdesk/forms/PasswordRow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tvx::frontdesk {

QLineEdit *PasswordRow(QWidget &body, const QString &caption)
{
    // The cast is unchecked: the body must already have a QGridLayout.
    auto *grid = static_cast<QGridLayout *>(body.layout());
    auto *edit = new QLineEdit(&body);
    edit->setObjectName(QStringLiteral("edtPassword"));
    edit->setEchoMode(QLineEdit::Password);
    // Read before anything is added, so both widgets share the row: with rows 0 to 2 filled it is
    // 3.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, &body), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace tvx::frontdesk
