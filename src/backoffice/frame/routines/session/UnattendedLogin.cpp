/*
 * Logs an operator in with values from the environment. StartUnattendedLogin goes from the
 * registry of books to the chosen book, moves the connection onto it and starts the password
 * check; finish(), called afterwards with that same connection, waits for the check and either
 * completes the login or turns the outcome into an error text. LogInUnattended runs both halves
 * back to back. The first step that fails ends the sequence.
 */
#include "backoffice/frame/routines/session/UnattendedLogin.h"

#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/session/LoginBook.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginOperator.h"
#include "platform/db/Connection.h"
#include "shared/routines/EnvironmentVariables.h"
#include "shared/routines/ProgramFolder.h"

namespace tvx::frame {

std::optional<UnattendedLogin> UnattendedLogin::takeFromEnvironment()
{
    UnattendedLogin login;
    login.userName = TakeEnvironmentVariable("TOVEX_AUTOLOGIN_USER");
    login.password = TakeEnvironmentVariable("TOVEX_AUTOLOGIN_PASSWORD");
    login.book = TakeEnvironmentVariable("TOVEX_AUTOLOGIN_BOOK");
    // Tested only after all three variables have been taken, so the password leaves the
    // environment even when there is no user name to log in.
    if (login.userName.isEmpty())
        return std::nullopt;
    return login;
}

Result<Logged> LogInUnattended(db::Connection &connection, const QString &registryCatalog,
                               const UnattendedLogin &login, LoginContext &context)
{
    auto started = StartUnattendedLogin(connection, registryCatalog, login, context);
    if (!started)
        return Result<Logged>::failure(started.error());
    return started->finish(connection, context);
}

Result<StartedUnattendedLogin> StartUnattendedLogin(db::Connection &connection, const QString &registryCatalog,
                                                    const UnattendedLogin &login, LoginContext &context)
{
    using R = Result<StartedUnattendedLogin>;
    auto registry = ConnectAccountRegistry(connection, registryCatalog);
    if (!registry)
        return R::failure(registry.error());
    // A value means failure here, the reverse of the Result tests around it.
    if (auto failed = EnsureAccountRegistry(**registry, ProgramFolder() + QStringLiteral("account.tvx")))
        return R::failure(QStringLiteral("The registry of account books could not be created.\n") + failed->text);
    auto books = ReadVisibleAccountBooks(**registry, context.HostedDBName);
    if (!books)
        return R::failure(books.error());
    // Points into *books, so that list has to stay unchanged until SelectAccountBook has used the
    // pointer.
    const AccountBook *chosen = nullptr;
    for (const AccountBook &book : *books) {
        // The first match in list order wins, and an empty name matches the first book. Case
        // matters for the account name only: "demo" finds the database DEMO but not the account
        // name "Demo".
        if (login.book.isEmpty() || book.AccountName == login.book || book.DBName.compare(login.book, Qt::CaseInsensitive) == 0) {
            chosen = &book;
            break;
        }
    }
    if (!chosen)
        return R::failure(QStringLiteral("There is no account book %1.").arg(login.book));
    auto selected = SelectAccountBook(connection, **registry, *chosen, context);
    if (!selected)
        return R::failure(selected.error());
    // Selecting can fail in two ways: an error brings its own text, while a plain false gets this
    // fixed message.
    if (!*selected)
        return R::failure(QStringLiteral("Cannot connect with the appointed server ! Please try again"));
    // Trimming fits SetFirstPassword, which refuses a password with blanks at either end.
    auto check = StartOperatorLogin(connection, login.userName.trimmed(), login.password.trimmed());
    if (!check)
        return R::failure(check.error());
    // The check holds a std::future, which cannot be copied, so it has to be moved.
    return StartedUnattendedLogin(login.userName, std::move(*check));
}

StartedUnattendedLogin::StartedUnattendedLogin(QString userName, StartedLoginCheck check)
    : m_userName(std::move(userName)), m_check(std::move(check))
{
}

Result<Logged> StartedUnattendedLogin::finish(db::Connection &connection, LoginContext &context)
{
    using R = Result<Logged>;
    auto checked = m_check.finish(connection);
    if (!checked)
        return R::failure(checked.error());
    switch (checked->outcome) {
    case LoginOutcome::LoggedIn:
        // The operator enters the context only here; SelectAccountBook was given the same context
        // earlier, for the book.
        return CompleteLogin(connection, checked->user, context);
    case LoginOutcome::NewPasswordNeeded:
        return R::failure(
            QStringLiteral("%1 has no password yet. Set a password in the account window first.").arg(m_userName));
    case LoginOutcome::UnknownUser:
    case LoginOutcome::WrongPassword:
    case LoginOutcome::Stopped:
        break;
    }
    return R::failure(LoginRefusalText(checked->outcome));
}

} // namespace tvx::frame
