#pragma once

#include <QString>

class QWidget;

namespace tvx::frame {

// An open window of the program whose form name is exactly `formName` (letter case counts).
// A window of the base family is named by its ModuleNo, any other window by its object name.
// Null when there is none.
QWidget *FindOpenForm(const QString &formName);

bool IsFormOpen(const QString &formName);

} // namespace tvx::frame
