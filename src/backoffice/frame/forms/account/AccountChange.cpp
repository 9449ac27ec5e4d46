/*
 * Runs the account window for a change of book or operator, and after a book change without a
 * login puts the previous server, connection and login context back.
 */
#include "backoffice/frame/forms/account/AccountChange.h"

#include "backoffice/frame/forms/account/TfrmUseAccount.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginSnapshot.h"
#include "shared/routines/MessageBoxes.h"

#include <optional>

namespace tvx::frame {

BookChange ChangeAccountBook(QWidget *owner, const QString &registryCatalog)
{
    if (!DMFM().hasConnection())
        return BookChange::Kept;
    // Taken before the window opens, because the window works on the same connection and context
    // and may change both.
    const LoginSnapshot previous(DMFM().PADOConnetion1(), context());
    std::optional<db::ServerParams> previousServer;
    if (DMFM().hasServer())
        previousServer = DMFM().server().params();

    TfrmUseAccount window(AccountWindowUse::ChangeBook, owner, registryCatalog);
    window.setPage(TfrmUseAccount::tbsSelectAccount);
    window.exec();
    if (window.Loginflag())
        return BookChange::Changed;

    // The server goes back first, so it is in place even when restoring the login fails.
    if (previousServer)
        DMFM().setServer(*previousServer);
    if (auto st = previous.restore(DMFM().PADOConnetion1(), context()); !st) {
        ShowErrorBox(st.error());
        return BookChange::PreviousLost;
    }
    return BookChange::Kept;
}

bool ChangeOperator(QWidget *owner)
{
    TfrmUseAccount window(AccountWindowUse::ChangeOperator, owner);
    window.setPage(TfrmUseAccount::tbsLogin);
    window.exec();
    return window.Loginflag();
}

} // namespace tvx::frame
