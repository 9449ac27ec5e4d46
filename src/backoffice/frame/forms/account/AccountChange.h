#pragma once

#include "platform/db/Server.h"

#include <QString>

class QWidget;

namespace tvx::frame {

enum class BookChange {
    Changed,       // an operator logged in to the chosen book
    Kept,          // no login: the previous book and its operator are back
    PreviousLost,  // no login, and the previous book could not be opened again
};

// "Change Account-book" of the main window. Changing the book is a log-out: the account
// window lists the books and the operator must log in to the chosen one. Without that login
// the connection, the data module's server and the login context go back to the previous
// book with its operator (the server page may have moved them all).
BookChange ChangeAccountBook(QWidget *owner, const QString &registryCatalog = db::registryCatalog);

// "Change Operator": only the login page for the open book. True when another operator
// logged in; a cancel leaves the current operator in place.
bool ChangeOperator(QWidget *owner);

} // namespace tvx::frame
