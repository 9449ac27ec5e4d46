/*
 * Connects the book windows to the rest of the program: two are registered for the main menu, and
 * the creation window is run directly, with its result handed back as a value.
 */
#include "backoffice/frame/forms/books/BookWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/books/TfrmCreateAccount.h"
#include "backoffice/frame/forms/books/TfrmSysTemReset.h"

namespace tvx::frame {

void RegisterBookWindows()
{
    ModuleRegistry &registry = ModuleRegistry::instance();
    // The main menu edits the options of the open book.
    registry.add(QStringLiteral("TfrmCreateAccount"), [](QWidget *owner) -> TfrmRoot * {
        return new TfrmCreateAccount(TfrmCreateAccount::tsAccountOptions, owner);
    });
    registry.add<TfrmSysTemReset>();
}

std::optional<NewAccountBook> CreateAccountBookWindow(QWidget *owner, const QString &registryCatalog)
{
    TfrmCreateAccount window(TfrmCreateAccount::tsNewAccount, owner);
    // Set before exec(), because the window connects to this catalog when it first needs the
    // registry and then keeps that connection.
    window.setRegistryCatalog(registryCatalog);
    window.exec();
    // The name is filled once the book is made, so cancelling the options page afterwards still
    // returns the new book.
    if (window.DBName().isEmpty())
        return std::nullopt;
    return NewAccountBook{window.AccountName(), window.DBName()};
}

} // namespace tvx::frame
