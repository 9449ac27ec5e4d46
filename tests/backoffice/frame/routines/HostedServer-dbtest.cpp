/*
 * Checks how a server name that begins with a marker is resolved to a real server and book. A
 * marker selects an XML document, the document gives the addresses and name of a directory
 * database, and a row there gives the book or just an address. SetUp builds this chain from two
 * scratch catalogs and documents in a temporary folder. The parameterised cases resolve names
 * alone, one test breaks the chain at several points, and the last goes through OpenConnection
 * with settings read from the ini file.
 */
#include "shared/routines/HostedServer.h"

#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/IniFile.h"
#include "shared/routines/PasswordScrambler.h"
#include "shared/routines/ProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Two spellings of the server under test, so that the address a resolution picks shows.
QString firstAddress()
{
    const db::ServerParams s = test::testServerParams();
    return s.kind == db::ServerKind::Sqlite ? s.dataFolder : QStringLiteral("localhost:%1").arg(s.port);
}
// Differs from the first address as text yet leads to the same place, so both can be connected to
// while the test still sees which one was picked.
QString secondAddress()
{
    const db::ServerParams s = test::testServerParams();
    return s.kind == db::ServerKind::Sqlite ? s.dataFolder + QStringLiteral("/.") : QStringLiteral("127.0.0.1:%1").arg(s.port);
}

// Unchanged keeps both the server and the catalog given at login. IpOnly replaces the server and
// keeps the catalog. The two book results replace both and name the first or second address, not
// the element of the document it was read from. Refused means an error about the password.
enum class Expect { Unchanged, IpOnly, BookAtIp, BookAtIp2, Refused };

struct ResolveCase {
    const char *label;
    const char *server;
    const char *password;
    Expect expect;
};

class HostedServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment belongs to the whole process, so TearDown has to unset this again for
        // later tests.
        qputenv("TOVEX_HOME", m_home.path().toUtf8());
        db::Connection &dir = m_directory.connection();
        ASSERT_TRUE(dir.executeScript(dir.dialect().translateDdl(QStringLiteral(
            "CREATE TABLE JBUser (DnsName VARCHAR(50), IP VARCHAR(50), DBName VARCHAR(64), DBPSW VARCHAR(50))"))));
        const QString insert = QStringLiteral("INSERT INTO JBUser VALUES (:n, :ip, :db, :pw)");
        const QString book = m_book.name();
        // Each tuple is name, address, database and book password. Between them the rows cover a
        // book without an address, an address without a book, and neither of the two.
        for (const auto &[name, ip, dbName, pw] : {std::tuple{"hk.shop1", "", book, "pw1"},
                                                   std::tuple{"sz.shop2", "", book, "pw2"},
                                                   std::tuple{"hk.iponly", "10.1.2.3", QString(), ""},
                                                   std::tuple{"hk.empty", "", QString(), ""},
                                                   std::tuple{"hk.book", "", book, ""}}) {
            // This row is used for a real login, where one password has to match the directory row
            // and also open the server; the others can hold any text.
            const QString password = QString::fromLatin1(name) == QLatin1String("hk.book")
                ? test::testServerParams().password : QString::fromLatin1(pw);
            ASSERT_TRUE(dir.execute(insert, {{"n", name}, {"ip", ip}, {"db", dbName}, {"pw", password}}));
        }
        // The second document has the two addresses swapped. A name with the second marker
        // therefore resolves to the second address through its ip element, which shows that the
        // right document was read.
        m_settings.first = {QStringLiteral("hk."), writeDocument("db1.xml", firstAddress(), secondAddress(), m_directory.name())};
        m_settings.second = {QStringLiteral("sz."), writeDocument("db2.xml", secondAddress(), firstAddress(), m_directory.name())};
        m_settings.user = test::testServerParams().user;
        m_settings.password = test::testServerParams().password;
    }
    void TearDown() override { qunsetenv("TOVEX_HOME"); }

    // Uses EXPECT because gtest's ASSERT macros need a function that returns void. The login for
    // the directory is supplied through m_settings, not through the sa and password elements
    // written here.
    QString writeDocument(const char *file, const QString &ip, const QString &ip2, const QString &dbName)
    {
        const QString path = m_home.filePath(QString::fromLatin1(file));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<directory><ip>%1</ip><ip2>%2</ip2><dbname>%3</dbname>"
                               "<sa>sa</sa><password>not for clients</password></directory>\n")
                    .arg(ip, ip2, dbName).toUtf8());
        return path;
    }
    // The user and catalog are fixed values, so a test can tell whether the resolution kept or
    // replaced them.
    Result<frame::HostedResolution> resolve(const QString &server, const QString &password)
    {
        return frame::ResolveHostedServer({server, QStringLiteral("someone"), QStringLiteral("given_cat"), password},
                                          m_settings);
    }

    QTemporaryDir m_home;
    test::ScratchCatalog m_directory{QStringLiteral("dir")};
    test::ScratchCatalog m_book{QStringLiteral("book")};
    frame::HostedServerSettings m_settings;
};

class ResolveHostedServerTest : public HostedServerTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveHostedServerTest, resolvesByMarkerAndDirectoryRow)
{
    const ResolveCase &c = GetParam();
    const QString server = QString::fromLatin1(c.server);
    auto r = resolve(server, QString::fromLatin1(c.password));
    // Must return before the checks below, since a refused Result has no login to read.
    if (c.expect == Expect::Refused) {
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.error().contains(QStringLiteral("password"))) << str(r.error());
        return;
    }
    ASSERT_TRUE(r) << str(r.error());
    EXPECT_EQ(str(r->login.user), "someone");
    // Only the two book outcomes change the catalog and fill hostedDBName; in the other successful
    // ones it stays empty. The password typed at login is passed on as it was.
    const bool book = c.expect == Expect::BookAtIp || c.expect == Expect::BookAtIp2;
    const QString wantServer = c.expect == Expect::Unchanged ? server
        : c.expect == Expect::IpOnly                        ? QStringLiteral("10.1.2.3")
        : c.expect == Expect::BookAtIp                      ? firstAddress()
                                                            : secondAddress();
    EXPECT_EQ(str(r->login.server), str(wantServer));
    EXPECT_EQ(str(r->login.catalog), book ? str(m_book.name()) : "given_cat");
    EXPECT_EQ(str(r->hostedDBName), book ? str(m_book.name()) : "");
    EXPECT_EQ(str(r->login.password), c.password);
}

// A marker counts at the start of the name; a second one at the end switches to ip2, and the row
// is still found as hk.shop1. Names match in any case but passwords do not, so PW1 is refused
// where pw1 is accepted. A row with neither address nor book has the same result as no row: the
// name is kept.
INSTANTIATE_TEST_SUITE_P(
    Names, ResolveHostedServerTest,
    ::testing::Values(ResolveCase{"plainName", "shophost", "x", Expect::Unchanged},
                      ResolveCase{"markerOnlyAtTheEnd", "shop1hk.", "pw1", Expect::Unchanged},
                      ResolveCase{"firstMarker", "hk.shop1", "pw1", Expect::BookAtIp},
                      ResolveCase{"firstMarkerBothEndsTakesIp2", "hk.shop1hk.", "pw1", Expect::BookAtIp2},
                      ResolveCase{"markerInAnyCase", "HK.SHOP1", "pw1", Expect::BookAtIp},
                      ResolveCase{"secondDirectory", "sz.shop2", "pw2", Expect::BookAtIp2},
                      ResolveCase{"wrongBookPassword", "hk.shop1", "PW1", Expect::Refused},
                      ResolveCase{"rowWithAddressOnly", "hk.iponly", "", Expect::IpOnly},
                      ResolveCase{"rowWithNeitherKeepsTheName", "hk.empty", "", Expect::Unchanged},
                      ResolveCase{"noRow", "hk.unknown", "", Expect::Unchanged}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(HostedServerTest, directoryThatCannotBeReadOrReachedIsAnError)
{
    // QCoreApplication keeps references to argc and argv, so these are locals declared before it
    // and outlive it.
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name};
    QCoreApplication app(argc, argv); // the https fetch runs an event loop

    // A well-formed document that names a directory database which does not exist, so the failure
    // comes at the connection and not at the reading.
    const QString unreachable = writeDocument("db3.xml", firstAddress(), firstAddress(), QStringLiteral("nosuchdirectory"));
    const QString garbled = m_home.filePath(QStringLiteral("garbled.xml"));
    {
        // The root element is left open to make the XML malformed. The inner scope closes the
        // file, which flushes the text before the loop reads it.
        QFile f(garbled);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<directory><ip>x</ip>");
    }
    // The five cases are a missing file, malformed XML, a missing directory database, and a web
    // address over http and over https. In each the lookup must fail and not fall back to the name
    // as typed.
    for (const QString &document : {m_home.filePath(QStringLiteral("missing.xml")), garbled, unreachable,
                                    QStringLiteral("http://127.0.0.1:1/db.xml"), QStringLiteral("https://127.0.0.1:1/db.xml")}) {
        m_settings.first.document = document;
        auto r = resolve(QStringLiteral("hk.shop1"), QStringLiteral("pw1"));
        EXPECT_FALSE(r) << str(document);
    }
    m_settings.first.document = QStringLiteral("https://127.0.0.1:1/db.xml");
    // Calls the directory read directly to see its message: a failed fetch has to be reported as
    // such, not as a bad document.
    auto fetched = frame::ReadHostDirectory(m_settings, frame::HostDirectoryChoice::First, false);
    ASSERT_FALSE(fetched);
    EXPECT_TRUE(fetched.error().contains(QStringLiteral("could not be fetched"))) << str(fetched.error());
}

TEST_F(HostedServerTest, openConnectionFollowsTheSettingsOfTheInstallation)
{
    const QString ini = frame::ConfigServerIniPath();
    const db::ServerParams s = test::testServerParams();
    // Only the first marker and document are stored. The password goes into the file scrambled and
    // must come back in plain form, which the check after the loop confirms before the login
    // relies on it.
    for (const auto &[key, value] : {std::pair{"Marker1", m_settings.first.marker}, std::pair{"Document1", m_settings.first.document},
                                     std::pair{"User", s.user}, std::pair{"Password", frame::ScramblePassword(s.password)}})
        ASSERT_TRUE(frame::WriteIniValue(ini, QStringLiteral("HostedServer"), QString::fromLatin1(key), value,
                                         frame::IniFileAccess::OwnerOnly));
    EXPECT_EQ(str(frame::ReadHostedServerSettings(ini).password), str(s.password));

    frame::LoginContext login;
    // Starts without usable parameters; OpenConnection has to fill them in from the resolved
    // login.
    db::Connection connection{db::ConnectionParams()};
    auto opened = frame::OpenConnection(connection, QStringLiteral("hk.book"), s.user, QString(), s.password, login);
    ASSERT_TRUE(opened) << str(opened.error());
    EXPECT_TRUE(*opened);
    EXPECT_EQ(str(login.HostedDBName), str(m_book.name()));
    // Listing the tables shows that the connection is really usable, beyond the success that was
    // reported.
    EXPECT_TRUE(connection.tableNames());

    // Reuses the same login on purpose: the refused attempt has to clear the HostedDBName left by
    // the first. A leftover name would make GetAccountSet treat the next book as hosted.
    auto refused = frame::OpenConnection(connection, QStringLiteral("hk.shop1"), s.user, QString(), QStringLiteral("no"), login);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(login.HostedDBName.isEmpty());
}

} // namespace
