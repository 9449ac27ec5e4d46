#pragma once

#include "backoffice/frame/routines/books/AccountUpgrade.h"

#include <QString>

#include <optional>

class QWidget;

namespace tvx::frame {

// Registers the main menu's windows of this folder ("Account-book Parameters",
// "Account-book clearing") with the module registry. The program calls it once at start.
void RegisterBookWindows();

// The account-book creation window on its first page, shown modally: "Create Account" of the
// account window, the new book of a major upgrade and of the data processing. The book that
// was made and registered; nothing when the window was closed without one.
std::optional<NewAccountBook> CreateAccountBookWindow(QWidget *owner, const QString &registryCatalog);

} // namespace tvx::frame
