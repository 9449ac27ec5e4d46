#pragma once

#include <QString>

class QMdiArea;
class QWidget;

namespace tvx::frame {

class TfrmRoot;

// How a menu item opens its window.
enum class OpenMode {
    Single,       // bring an open window of the module to the front, else create one
    Modal,        // create, show modally, delete when it closes
    NewEachTime,  // create another window on every call
};

inline constexpr const char *NotAvailableText = "This function is not available yet!";

// Opens the registered window class `className` (see ModuleRegistry) owned by `owner`.
// Windows of the MDI base go into `area` (when given), every other window opens on its own.
// A class that is not registered shows the hint NotAvailableText. Returns the window that is
// now open; null after a modal run or when nothing was opened.
TfrmRoot *OpenModuleWindow(const QString &className, OpenMode mode, QMdiArea *area, QWidget *owner);

} // namespace tvx::frame
