/*
 * Drops an account book after a question and an administrator's re-login, and reports whether it
 * is gone. The connection visits the book for the login and must leave it again before the drop.
 */
#include "backoffice/frame/forms/books/DeleteAccountBook.h"

#include "backoffice/frame/forms/books/BookAdministrator.h"
#include "backoffice/frame/routines/books/AccountBooks.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

namespace tvx::frame {

bool DeleteAccountBookAfterLogin(QWidget *owner, const QString &registryCatalog, const AccountBook &book)
{
    if (!DMFM().hasConnection() || !DMFM().hasServer())
        return false;
    if (!AskYesNo(QStringLiteral("Hint"), QStringLiteral("Alarm: Are you sure to delete the Account-book?")))
        return false;
    const bool confirmed = ConfirmBookAdministrator(owner, book.DBName).has_value();
    // Off the book, so that this program is not one of its users when it is dropped.
    db::Connection &connection = DMFM().PADOConnetion1();
    // Runs before the test of the login, because ConfirmBookAdministrator can leave the connection
    // on the book even when the re-login is cancelled.
    const Status offBook = UseDatabase(connection, registryCatalog);
    if (!confirmed)
        return false;
    auto registry = ConnectAccountRegistry(connection, registryCatalog);
    // The drop needs both the registry connection and a successful move off the book; if the
    // registry cannot be reached, its error is the one shown.
    Status st = registry ? offBook : Status::failure(registry.error());
    if (st)
        st = DropAccountBook(DMFM().server(), **registry, book);
    if (!st) {
        ShowErrorBox(QStringLiteral("Deleting the account book has failed. The reason: Maybe there is someone using "
                                    "the account book.\n") + st.error());
        return false;
    }
    return true;
}

} // namespace tvx::frame
