#pragma once

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/session/LoginServerSettings.h"
#include "platform/db/Connection.h"
#include "shared/routines/ProgramFolder.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <deque>
#include <memory>

namespace tvx::test {

// The server under test as the back office sees it: a program folder (TOVEX_HOME) whose
// ConfigServer.ini names the test server, a registry made by the shipped script in a
// scratch catalog of its own, and account books made from the schema and registered there.
class AccountTestServer {
public:
    AccountTestServer() : m_previousHome(qgetenv("TOVEX_HOME"))
    {
        if (!m_home.isValid())
            qFatal("test program folder: %s", qPrintable(m_home.errorString()));
        qputenv("TOVEX_HOME", m_home.path().toLocal8Bit());
        const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        QFile::copy(bin + QStringLiteral("/account.tvx"), frame::ProgramFolder() + QStringLiteral("account.tvx"));
        QDir().mkpath(frame::DataFolder());
        if (auto st = frame::WriteServerSettings(frame::ConfigServerIniPath(), settings()); !st)
            qFatal("test server settings: %s", qPrintable(st.error()));
        if (auto failed = frame::EnsureAccountRegistry(m_registry.connection(),
                                                       frame::ProgramFolder() + QStringLiteral("account.tvx")))
            qFatal("test registry was not created: %s", qPrintable(failed->text));
    }

    // Later tests of the same program find the program folder as it was.
    ~AccountTestServer()
    {
        if (m_previousHome.isEmpty())
            qunsetenv("TOVEX_HOME");
        else
            qputenv("TOVEX_HOME", m_previousHome);
    }
    AccountTestServer(const AccountTestServer &) = delete;
    AccountTestServer &operator=(const AccountTestServer &) = delete;

    // The servername, adm and admpsw that reach the test server.
    static frame::ServerSettings settings()
    {
        const db::ServerParams p = testServerParams();
        if (p.kind == db::ServerKind::Sqlite)
            return {p.dataFolder, {}, {}};
        return {QStringLiteral("%1:%2").arg(p.host).arg(p.port), p.user, p.password};
    }

    db::Connection &registry() { return m_registry.connection(); }
    QString registryCatalog() const { return m_registry.name(); }

    // A new, registered account book with the shipped schema and rows.
    frame::AccountBook addBook(const QString &accountName)
    {
        ScratchCatalog &book = m_books.emplace_back(QStringLiteral("book"));
        if (auto st = accountdb::createBookSchema(book.connection()); !st)
            qFatal("test book: %s", qPrintable(st.error()));
        auto registered = frame::RegisterAccountBook(registry(), accountName, book.name(), frame::DataFolder());
        if (!registered)
            qFatal("test book registration: %s", qPrintable(registered.error()));
        return *registered;
    }
    // The connection of the catalog of a book made by addBook.
    db::Connection &bookConnection(const frame::AccountBook &book)
    {
        for (ScratchCatalog &c : m_books)
            if (c.name() == book.DBName)
                return c.connection();
        qFatal("no test book %s", qPrintable(book.DBName));
    }

private:
    QByteArray m_previousHome;
    QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/tovex-home-XXXXXX")};
    ScratchCatalog m_registry{QStringLiteral("registry")};
    std::deque<ScratchCatalog> m_books;
};

} // namespace tvx::test
