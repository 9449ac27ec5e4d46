#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace tvx::bills {

// The buttons and editors of the pick dialogs, named as their handlers and tests find them.
// A button never becomes the default: Enter belongs to the editors and the grid.
QPushButton *PickButton(QWidget *parent, const char *name, const QString &caption);
QLineEdit *PickEditor(QWidget *parent, const char *name);

} // namespace tvx::bills
