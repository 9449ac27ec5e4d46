#include "backoffice/frame/routines/books/DefaultAccount.h"

#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/books/BookBackup.h"
#include "backoffice/frame/routines/common/SystemNames.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace tvx::frame {

namespace {

Message failureMessage(const QString &reason)
{
    return {QString(), QStringLiteral("Created the  Default Account has failed!Reason:") + reason, MessageIcon::Error};
}

// False when the registry already holds a book of this edition or a book under one of the
// default names; the default book is then not made.
Result<bool> defaultBookWanted(db::Connection &registry)
{
    auto ofEdition = registry.scalar(QStringLiteral("SELECT AccountNo FROM AccountInfo WHERE VersionFlag = :VersionFlag"),
                                     {{QStringLiteral("VersionFlag"), ProgramEditionNo}});
    if (!ofEdition)
        return Result<bool>::failure(ofEdition.error());
    if (!ofEdition->isNull())
        return false;
    // The registry keeps names as typed; they are unique without regard to case.
    auto named = registry.scalar(QStringLiteral("SELECT AccountNo FROM AccountInfo WHERE lower(DBName) = lower(:DBName) "
                                                "OR lower(AccountName) = lower(:AccountName)"),
                                 {{QStringLiteral("DBName"), DefaultAccountDBName()},
                                  {QStringLiteral("AccountName"), DefaultAccountName()}});
    if (!named)
        return Result<bool>::failure(named.error());
    return named->isNull();
}

// Where the files of the server's books lie; a PostgreSQL server keeps them out of reach.
QString bookFolder(const db::Server &server)
{
    if (server.kind() != db::ServerKind::Sqlite)
        return {};
    const QString folder = QDir::cleanPath(QDir(server.params().dataFolder).absolutePath());
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Restoring and registering are one step: a book that cannot be registered is removed again.
std::optional<Message> restoreDefaultBook(db::Connection &registry, const db::Server &server,
                                          const QString &templateFile)
{
    if (Status restored = RestoreDatabase(server, templateFile, DefaultAccountDBName(), RestoreTarget::NewBook);
        !restored)
        return RestoreFailureMessage(restored.error());
    auto registered = UpdateAccountInp(registry, DefaultAccountName(), DefaultAccountDBName(), bookFolder(server));
    if (registered && *registered)
        return std::nullopt;
    QString reason = registered ? QStringLiteral("The account book could not be registered.") : registered.error();
    if (auto dropped = server.drop(DefaultAccountDBName()); !dropped)
        reason += QLatin1Char('\n') + dropped.error();
    return failureMessage(reason);
}

} // namespace

QString DefaultAccountDBName() { return QStringLiteral("TovexDe") + QString::number(ProgramEditionNo); }

QString DefaultAccountName() { return GetEditionName(ProgramEditionNo) + QStringLiteral("(Default)"); }

Result<bool> UpdateAccountInp(db::Connection &registry, const QString &strAccount, const QString &strDBName,
                              const QString &strSqlPath)
{
    if (strAccount.isEmpty() || strDBName.isEmpty())
        return false;
    auto book = RegisterAccountBook(registry, strAccount, strDBName, strSqlPath);
    if (!book)
        return Result<bool>::failure(book.error());
    return true;
}

void CreateDemoAccount(db::Connection &registry, const db::Server &server, MessagePresenter &messages,
                       const std::function<void(const QString &text)> &notice)
{
    // After the script's own message the lookup below reports the missing table.
    if (auto failed = EnsureAccountRegistry(registry, ProgramFolder() + QStringLiteral("account.tvx")))
        messages.show(*failed);
    auto wanted = defaultBookWanted(registry);
    if (!wanted) {
        messages.show(failureMessage(wanted.error()));
        return;
    }
    const QString templateFile = DataFolder() + QStringLiteral("Tovex.dat");
    if (!*wanted || !QFileInfo(templateFile).isFile())
        return;
    if (notice)
        notice(QStringLiteral("Creating the Default Account,Please wait for a moment ......"));
    if (auto failed = restoreDefaultBook(registry, server, templateFile))
        messages.show(*failed);
    if (notice)
        notice(QString());
}

} // namespace tvx::frame
