#pragma once

#include <QString>

class QWidget;

namespace tvx::frame {

struct AccountBook;

// "Delete Account" of the account window: after the question and the re-login of one of the
// book's system administrators the book's catalog is dropped and then its registry row. True
// when the book is gone; the caller reads the list again. The program's connection ends on
// the registry catalog.
bool DeleteAccountBookAfterLogin(QWidget *owner, const QString &registryCatalog, const AccountBook &book);

} // namespace tvx::frame
