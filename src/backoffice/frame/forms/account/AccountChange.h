#pragma once

#include "platform/db/Server.h"

#include <QString>

class QWidget;

namespace tvx::frame {

// "Change Account-book" of the main window. Changing the book is a log-out: the account
// window lists the books and the operator must log in to the chosen one. True once that
// login succeeded; otherwise (cancelled, or the book was not opened) the connection, the
// data module's server and the login context are back on the previous book with its
// operator, and false is returned. A failure to reopen the previous book is shown.
bool ChangeAccountBook(QWidget *owner, const QString &registryCatalog = db::registryCatalog);

// "Change Operator": only the login page for the open book. True when another operator
// logged in; a cancel leaves the current operator in place.
bool ChangeOperator(QWidget *owner);

} // namespace tvx::frame
