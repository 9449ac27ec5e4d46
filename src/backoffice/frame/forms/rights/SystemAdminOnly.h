#pragma once

class QDialog;

namespace tvx::frame {

// For the windows that only the system administrator uses, called as they open: true for
// him; anyone else is told so and the window closes.
bool AdmitSystemAdminOnly(QDialog &window);

} // namespace tvx::frame
