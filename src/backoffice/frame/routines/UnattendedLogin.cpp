/*
 * Logs a user in without a login window, from three environment variables. takeFromEnvironment
 * reads and clears them; LogInUnattended then connects to the registry of account books, picks one
 * book, selects it on the connection, checks the operator and completes the login. The order
 * matters, as the operator is checked on the connection only after the book has been selected. A
 * refusal comes back as a Status with its reason.
 */
#include "backoffice/frame/routines/UnattendedLogin.h"

#include "backoffice/frame/routines/AccountRegistry.h"
#include "backoffice/frame/routines/LoginBook.h"
#include "backoffice/frame/routines/LoginContext.h"
#include "backoffice/frame/routines/LoginOperator.h"
#include "backoffice/frame/routines/ProgramFolder.h"
#include "platform/db/Connection.h"

namespace tvx::frame {

namespace {

QString takeVariable(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    // Removed once read, so that processes started later do not inherit the password and a second
    // call finds nothing.
    qunsetenv(name);
    return value;
}

} // namespace

std::optional<UnattendedLogin> UnattendedLogin::takeFromEnvironment()
{
    UnattendedLogin login;
    login.userName = takeVariable("TOVEX_AUTOLOGIN_USER");
    login.password = takeVariable("TOVEX_AUTOLOGIN_PASSWORD");
    login.book = takeVariable("TOVEX_AUTOLOGIN_BOOK");
    // All three variables are taken before this test, so the password leaves the environment even
    // when no user is given.
    if (login.userName.isEmpty())
        return std::nullopt;
    return login;
}

Status LogInUnattended(db::Connection &connection, const QString &registryCatalog, const UnattendedLogin &login,
                       LoginContext &context)
{
    auto registry = ConnectAccountRegistry(connection, registryCatalog);
    if (!registry)
        return Status::failure(registry.error());
    if (!EnsureAccountRegistry(**registry, ProgramFolder() + QStringLiteral("account.tvx")))
        return Status::failure(QStringLiteral("The registry of account books could not be created."));
    auto books = ReadVisibleAccountBooks(**registry, context.HostedDBName);
    if (!books)
        return Status::failure(books.error());
    const AccountBook *chosen = nullptr;
    for (const AccountBook &book : *books) {
        // An empty book name takes the first book listed. Otherwise the account name must match in
        // exact case, the database name in any: "sales01" finds the database Sales01 but not an
        // account named Sales01.
        if (login.book.isEmpty() || book.AccountName == login.book || book.DBName.compare(login.book, Qt::CaseInsensitive) == 0) {
            chosen = &book;
            break;
        }
    }
    if (!chosen)
        return Status::failure(QStringLiteral("There is no account book %1.").arg(login.book));
    auto selected = SelectAccountBook(connection, **registry, *chosen, context);
    if (!selected)
        return Status::failure(selected.error());
    // A failure above carries its own reason; a plain false has none, so a fixed text is given.
    if (!*selected)
        return Status::failure(QStringLiteral("Cannot connect with the appointed server ! Please try again"));
    auto checked = CheckOperatorLogin(connection, login.userName.trimmed(), login.password.trimmed());
    if (!checked)
        return Status::failure(checked.error());
    switch (checked->outcome) {
    case LoginOutcome::LoggedIn:
        return CompleteLogin(connection, checked->user, context);
    case LoginOutcome::NewPasswordNeeded:
        return Status::failure(
            QStringLiteral("%1 has no password yet. Set a password in the account window first.").arg(login.userName));
    case LoginOutcome::UnknownUser:
    case LoginOutcome::WrongPassword:
    case LoginOutcome::Stopped:
        break;
    }
    return Status::failure(LoginRefusalText(checked->outcome));
}

} // namespace tvx::frame
