/*
 * Turns a server name that carries a hosting marker into the real server and catalog.
 * ResolveHostedServer picks one of two directory documents by the marker, ReadHostDirectory reads
 * it from a file or over https, and lookUp asks the directory database it names for the row of the
 * DNS name. That row then decides how the given login changes. A name without a marker passes
 * through before anything is read, and a failure at one stage ends the resolution with its
 * message.
 */
#include "shared/routines/HostedServer.h"

#include "platform/db/Server.h"
#include "shared/routines/IniFile.h"
#include "shared/routines/PasswordScrambler.h"
#include "shared/routines/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QXmlStreamReader>

#include <memory>

namespace tvx::frame {

namespace {

constexpr int DocumentTimeoutMs = 30000;

const QString Section = QStringLiteral("HostedServer");

// Blocks its caller until the reply is finished, although events of the program go on being
// handled in the local loop.
Result<QByteArray> fetchHttps(const QUrl &url)
{
    // The request runs in a local event loop, which needs the program's application object.
    if (!QCoreApplication::instance())
        return Result<QByteArray>::failure(QStringLiteral("The directory document %1 cannot be fetched without "
                                                          "a running application.").arg(url.toString()));
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // The limit is on a stalled transfer, not on the whole download: it strikes when no bytes move
    // for 30 seconds.
    request.setTransferTimeout(DocumentTimeoutMs);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Declared after the manager so that it is destroyed first; the manager is its parent and
    // would otherwise delete it a second time.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // A reply that is already finished would not send the signal again, and the loop would never
    // end.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (reply->error() != QNetworkReply::NoError)
        return Result<QByteArray>::failure(
            QStringLiteral("The directory document %1 could not be fetched: %2").arg(url.toString(), reply->errorString()));
    return reply->readAll();
}

Result<QByteArray> readDocument(const QString &location)
{
    if (location.trimmed().isEmpty())
        return Result<QByteArray>::failure(QStringLiteral("No directory document is set for this marker."));
    const QUrl url(location);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return fetchHttps(url);
    // One letter is a drive, not a scheme; anything else but a file would travel unprotected.
    if (scheme.size() > 1 && scheme != QLatin1String("file"))
        return Result<QByteArray>::failure(
            QStringLiteral("The directory document %1 must be a file or an https address.").arg(location));
    // A plain path is taken from the program folder: "hosts.xml" has no scheme and is looked up
    // there, while "C:/data/hosts.xml" parses with the scheme "c" and stays as it is, being
    // absolute.
    const QString path = scheme == QLatin1String("file") ? url.toLocalFile() : QDir(ProgramFolder()).absoluteFilePath(location);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(
            QStringLiteral("The directory document %1 cannot be read: %2").arg(path, file.errorString()));
    return file.readAll();
}

struct DirectoryDocument {
    QString ip;
    QString ip2;
    QString dbName;
    QString login;
    QString password;
};

// Reads the direct children of the root element, whatever the root is called. Tag names match
// without regard to case, unknown ones are skipped, and of a repeated tag the last one wins.
Result<DirectoryDocument> parseDocument(const QByteArray &xml, const QString &location)
{
    DirectoryDocument doc;
    QXmlStreamReader reader(xml);
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString().toLower();
            // Reads on to the element's end tag, which the loop needs to find the next sibling;
            // the text of nested elements is left out.
            const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            if (name == QLatin1String("ip"))
                doc.ip = text;
            else if (name == QLatin1String("ip2"))
                doc.ip2 = text;
            else if (name == QLatin1String("dbname"))
                doc.dbName = text;
            else if (name == QLatin1String("sa"))
                doc.login = text;
            else if (name == QLatin1String("password"))
                doc.password = text;
        }
    }
    // Only the database name is required here. Which address must be present depends on the
    // caller's choice, so ReadHostDirectory checks that.
    if (reader.hasError() || doc.dbName.isEmpty())
        return Result<DirectoryDocument>::failure(
            QStringLiteral("The directory document %1 is not valid: %2")
                .arg(location, reader.hasError() ? reader.errorString() : QStringLiteral("it names no database")));
    return doc;
}

// An empty marker must match nothing: startsWith with an empty text is true for any name, and an
// unset marker would then make plain server names look hosted.
bool startsWithMarker(const QString &name, const QString &marker)
{
    return !marker.isEmpty() && name.startsWith(marker, Qt::CaseInsensitive);
}

bool endsWithMarker(const QString &name, const QString &marker)
{
    return !marker.isEmpty() && name.endsWith(marker, Qt::CaseInsensitive);
}

struct DirectoryRow {
    bool found = false;
    QString ip;
    QString dbName;
    QString bookPassword;
};

// Connects with the user and password of the settings, taking only the address and database name
// from the entry. A DNS name without a row is a success with empty fields; failures are kept for
// the connection and the query.
Result<DirectoryRow> lookUp(const HostDirectoryEntry &entry, const HostedServerSettings &settings,
                            const QString &dnsName)
{
    const db::Server server(db::ServerParams::fromServerName(entry.address, GetSqlDataRoot(), settings.user,
                                                             settings.password));
    auto connection = server.connect(entry.dbName);
    if (!connection)
        return Result<DirectoryRow>::failure(
            QStringLiteral("The server directory %1 cannot be reached: %2").arg(entry.address, connection.error()));
    auto rows = (*connection)->query(QStringLiteral("SELECT IP, DBName, DBPSW FROM JBUser WHERE DnsName = :DnsName"),
                                     {{QStringLiteral("DnsName"), dnsName}});
    if (!rows)
        return Result<DirectoryRow>::failure(rows.error());
    DirectoryRow row;
    if (rows->isEmpty())
        return row;
    row.found = true;
    row.ip = rows->value(0, QStringLiteral("IP")).toString().trimmed();
    row.dbName = rows->value(0, QStringLiteral("DBName")).toString().trimmed();
    // Not trimmed like its neighbours, because it is compared exactly with the password given.
    row.bookPassword = rows->value(0, QStringLiteral("DBPSW")).toString();
    return row;
}

} // namespace

HostedServerSettings ReadHostedServerSettings(const QString &iniFile)
{
    auto read = [&](const char *key) { return ReadIniValue(iniFile, Section, QString::fromLatin1(key)).trimmed(); };
    HostedServerSettings s;
    s.first = {read("Marker1"), read("Document1")};
    s.second = {read("Marker2"), read("Document2")};
    s.user = read("User");
    // Read without the trimming done by the helper above, so that the scrambled text reaches
    // UnscramblePassword with any outer blanks that ReadIniValue returns.
    s.password = UnscramblePassword(ReadIniValue(iniFile, Section, QStringLiteral("Password")));
    return s;
}

Result<HostDirectoryEntry> ReadHostDirectory(const HostedServerSettings &settings, HostDirectoryChoice directory,
                                             bool useSecondAddress)
{
    const QString &location = directory == HostDirectoryChoice::First ? settings.first.document : settings.second.document;
    auto xml = readDocument(location);
    if (!xml)
        return Result<HostDirectoryEntry>::failure(xml.error());
    auto doc = parseDocument(*xml, location);
    if (!doc)
        return Result<HostDirectoryEntry>::failure(doc.error());
    HostDirectoryEntry entry{useSecondAddress ? doc->ip2 : doc->ip, doc->dbName, doc->login, doc->password};
    // Only the address asked for has to be there; a document without ip2 still serves names that
    // use the first address.
    if (entry.address.isEmpty())
        return Result<HostDirectoryEntry>::failure(
            QStringLiteral("The directory document %1 gives no %2 address.").arg(location, useSecondAddress ? QStringLiteral("ip2") : QStringLiteral("ip")));
    return entry;
}

Result<HostedResolution> ResolveHostedServer(const ServerLogin &given, const HostedServerSettings &settings)
{
    // Starts as a copy of the given login, so whatever is not replaced below stays as the caller
    // passed it.
    HostedResolution out{given, {}};
    const QString &name = given.server;
    const QString &first = settings.first.marker;
    const QString &second = settings.second.marker;
    if (!startsWithMarker(name, first) && !startsWithMarker(name, second))
        return out;

    // The start marks a name as hosted, but an end marker is looked at first for the first
    // directory. With the markers "aa." and "bb.": "aa.shop" uses the first document and ip,
    // "aa.shopaa." the first and ip2, "bb.shop" the second and ip, "bb.shopbb." the second and
    // ip2, and "bb.shopaa." the first and ip2.
    HostDirectoryChoice directory = HostDirectoryChoice::Second;
    bool secondAddress = false;
    if (endsWithMarker(name, first)) {
        directory = HostDirectoryChoice::First;
        secondAddress = true;
    } else if (startsWithMarker(name, first)) {
        directory = HostDirectoryChoice::First;
    } else if (endsWithMarker(name, second)) {
        secondAddress = true;
    }
    auto entry = ReadHostDirectory(settings, directory, secondAddress);
    if (!entry)
        return Result<HostedResolution>::failure(entry.error());

    // Only the marker at the end is cut off; the one in front is part of the DNS name.
    // "aa.shopaa." is thus looked up as "aa.shop".
    QString dnsName = name;
    if (endsWithMarker(name, first))
        dnsName.chop(first.size());
    else if (endsWithMarker(name, second))
        dnsName.chop(second.size());
    auto row = lookUp(*entry, settings, dnsName);
    if (!row)
        return Result<HostedResolution>::failure(row.error());

    // A database name in the row means the book lies on the directory's own server, so server and
    // catalog are both replaced. A row with just an IP only redirects the server and keeps the
    // given catalog. With neither, or no row at all, the login stays unchanged.
    if (!row->dbName.isEmpty()) {
        // The book password is checked here so that a wrong one is told as such; the
        // server still checks the login itself.
        if (row->bookPassword != given.password)
            return Result<HostedResolution>::failure(
                QStringLiteral("The password is not right for the hosted account book %1.").arg(dnsName));
        out.login.server = entry->address;
        out.login.catalog = row->dbName;
        // Set in this branch alone, so a filled hostedDBName tells the caller that the book is a
        // hosted one.
        out.hostedDBName = row->dbName;
    } else if (!row->ip.isEmpty()) {
        out.login.server = row->ip;
    }
    return out;
}

} // namespace tvx::frame
