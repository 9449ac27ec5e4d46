/*
 * Has an administrator confirm work on a book, by opening the book on the program's connection and
 * then running the re-login.
 */
#include "backoffice/frame/forms/books/BookAdministrator.h"

#include "backoffice/frame/forms/rights/TfrmOpertorLogin.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>

namespace tvx::frame {

std::optional<QString> ConfirmBookAdministrator(QWidget *owner, const QString &dbName)
{
    if (!DMFM().hasConnection())
        return std::nullopt;
    if (Status used = UseDatabase(DMFM().PADOConnetion1(), dbName); !used) {
        ShowErrorBox(QStringLiteral("The account book %1 cannot be opened.\n").arg(dbName) + used.error());
        return std::nullopt;
    }
    TfrmOpertorLogin login(owner);
    login.exec();
    // Loginflag, not the result of exec(), tells whether the re-login was confirmed.
    if (!login.Loginflag())
        return std::nullopt;
    // The re-login keeps the confirmed name in its list only.
    const auto *names = login.findChild<QComboBox *>(QStringLiteral("cbbUserName"));
    // An empty name still counts as confirmed for a caller that tests has_value(); nullopt alone
    // stands for no confirmation.
    return names ? names->currentText().trimmed() : QString();
}

} // namespace tvx::frame
