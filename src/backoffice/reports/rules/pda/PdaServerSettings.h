#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::reports {

// Where the handheld print server listens: keys IP, Port and AllowedPeers (the allow-list,
// empty for any peer) of section SysSet of ConfigServer.ini. No built-in address or port:
// a guessed one would listen where nobody chose.
struct PdaServerSettings {
    QString ip;
    QString port;
    QString allowedPeers;

    bool isComplete() const { return !ip.isEmpty() && !port.isEmpty(); }
};

PdaServerSettings ReadPdaServerSettings(const QString &iniFile);
// Writes IP and Port in one replacement of the file; the allow-list is the administrator's.
Status WritePdaServerAddress(const QString &iniFile, const QString &ip, const QString &port);
// The port as a number from 1 to 65535, else why not.
Result<quint16> PdaPortNumber(const QString &port);

} // namespace tvx::reports
