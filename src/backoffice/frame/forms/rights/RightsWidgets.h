#pragma once

class QLineEdit;
class QWidget;

namespace tvx::frame {

// A named line edit that masks what is typed, for the password fields of the operator windows.
QLineEdit *passwordEdit(const char *objectName, QWidget *parent);

} // namespace tvx::frame
