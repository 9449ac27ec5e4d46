#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tvx::frame {

// The confirmation by a system administrator of the book `dbName` before destructive work on
// it: the program's connection moves onto the book, whose administrators are offered, and the
// re-login is shown. The name of the administrator who confirmed; nothing when the book did
// not open (shown) or the re-login was not confirmed. The connection stays on the book.
std::optional<QString> ConfirmBookAdministrator(QWidget *owner, const QString &dbName);

} // namespace tvx::frame
