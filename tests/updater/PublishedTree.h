#pragma once

#include "LoopbackFtpServer.h"
#include "updater/engine/UpdaterSettings.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tvx::test {

// A publisher's FTP folder and an installation beside it:
//   server:  pub/v14/{tovexback, TovexPos, lib/plugins/report.so, empty/, Config.ini,
//            Bill.FRF, notes.ini.txt, manifest.txt, manifest.sig}
//   install: AutoConfig.ini ([Main], [update] with the public key, [UpdateFTP]),
//            an older tovexback, a Config.ini and a Bill.FRF of the customer's own.
// Files changed after sign() are what a tampering server offers.
class PublishedTree {
public:
    PublishedTree();

    QString published() const { return m_server.path() + QStringLiteral("/pub/v14/"); }
    QString serverRoot() const { return m_server.path(); }
    QString install() const { return m_install.path() + u'/'; }
    QString iniFile() const { return install() + QStringLiteral("AutoConfig.ini"); }
    QString secretKeyFile() const { return m_keys.path() + QStringLiteral("/publisher.key"); }

    void write(const QString &relative, const QByteArray &bytes) const; // below published()
    void sign() const;
    // [UpdateFTP] of the installation, pointing at `server`.
    void useServer(const updater::FtpEndpoint &server) const;
    void setIni(const QString &section, const QString &key, const QString &value) const;
    static QByteArray read(const QString &file);

    static inline const QByteArray newProgram = QByteArray(300000, 'n');
    static inline const QByteArray oldProgram = "old program";

private:
    QTemporaryDir m_server;
    QTemporaryDir m_install;
    QTemporaryDir m_keys;
};

} // namespace tvx::test
