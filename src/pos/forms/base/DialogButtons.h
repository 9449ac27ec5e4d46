#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace tvx::pos {

// A button of a touch dialog appended to `row`: tall enough for a finger, and never the
// default button, so that Enter in an edit does what the edit says.
QPushButton *AddDialogButton(QBoxLayout &row, QWidget *parent, const QString &caption, const QString &name);

} // namespace tvx::pos
