#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace tvx::frontdesk {

// A masked password box on its own row under an editor's fields, named "edtPassword". It is
// bound to no column: the editor writes the hash of what was typed.
QLineEdit *PasswordRow(QWidget &body, const QString &caption);

} // namespace tvx::frontdesk
