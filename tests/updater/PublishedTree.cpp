/*
 * Builds temporary folders for the updater's tests: a publisher's tree, a customer's installation
 * and a place for the signing key. The constructor writes the files of both sides, then the key
 * and the settings, and signs last, because the manifest describes files that must already be
 * there. Tests can then change files, sign again or point the settings at a running server. A
 * failure to write a file, a setting or the manifest ends the program through qFatal.
 */
#include "PublishedTree.h"

#include "shared/routines/IniFile.h"
#include "shared/routines/PasswordScrambler.h"
#include "updater/engine/Manifest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tvx::test {

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile does not create parent folders, which lib/plugins/report.so needs.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

PublishedTree::PublishedTree()
{
    write(QStringLiteral("tovexback"), newProgram);
    write(QStringLiteral("TovexPos"), "new pos");
    write(QStringLiteral("lib/plugins/report.so"), "new plugin");
    QDir().mkpath(published() + QStringLiteral("empty"));
    // Config.ini and Bill.FRF exist on both sides with different contents, so a test can tell
    // whether an update touched the customer's copies.
    write(QStringLiteral("Config.ini"), "[Server]\nName=publisher\n");
    write(QStringLiteral("Bill.FRF"), "publisher template");
    write(QStringLiteral("notes.ini.txt"), "skipped too");

    writeFile(install() + QStringLiteral("tovexback"), oldProgram);
    writeFile(install() + QStringLiteral("Config.ini"), "[Server]\nName=customer\n");
    writeFile(install() + QStringLiteral("Bill.FRF"), "customer template");

    const updater::SigningKey key = updater::NewSigningKey();
    // The secret key lies outside the server root, so it is neither served nor part of the
    // published folder.
    writeFile(secretKeyFile(), key.secretKeyBase64.toLatin1());
    // In capitals, while the program's file is `tovexback`: a lookup has to ignore letter case to
    // find it.
    setIni(QStringLiteral("Main"), QStringLiteral("exename"), QStringLiteral("TOVEXBACK"));
    setIni(QStringLiteral("update"), QStringLiteral("path"), QStringLiteral("pub"));
    // With the path `pub` this names pub/v14, the folder below the server root that published()
    // returns.
    setIni(QStringLiteral("update"), QStringLiteral("filename"), QStringLiteral("v14"));
    setIni(QStringLiteral("update"), QStringLiteral("PublicKey"), key.publicKeyBase64);
    sign();
}

void PublishedTree::write(const QString &relative, const QByteArray &bytes) const
{
    writeFile(published() + relative, bytes);
}

void PublishedTree::sign() const
{
    if (Status st = updater::WriteSignedManifest(published(), secretKeyFile()); !st)
        qFatal("cannot sign: %s", qPrintable(st.error()));
}

void PublishedTree::useServer(const updater::FtpEndpoint &server) const
{
    setIni(QStringLiteral("UpdateFTP"), QStringLiteral("Host"), server.host);
    setIni(QStringLiteral("UpdateFTP"), QStringLiteral("Port"), QString::number(server.port));
    setIni(QStringLiteral("UpdateFTP"), QStringLiteral("User"), server.user);
    setIni(QStringLiteral("UpdateFTP"), QStringLiteral("Password"), frame::ScramblePassword(server.password));
}

void PublishedTree::setIni(const QString &section, const QString &key, const QString &value) const
{
    if (Status st = frame::WriteIniValue(iniFile(), section, key, value, frame::IniFileAccess::OwnerOnly); !st)
        qFatal("cannot write the settings: %s", qPrintable(st.error()));
}

QByteArray PublishedTree::read(const QString &file)
{
    QFile f(file);
    // The marker tells a file that cannot be opened from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace tvx::test
