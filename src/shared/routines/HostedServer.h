#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::frame {

// Hosted server names. An installation may name up to two directories, each with a marker
// (a short word followed by a dot) and the location of its directory document db.xml (a
// file path or an https address). A server name that begins with a marker is looked up in
// that directory's database, which tells the server address and the account book's
// database for the name. Without markers (the default) no name is hosted.
struct HostDirectory {
    QString marker;
    QString document;
};

// Read from section [HostedServer] of ConfigServer.ini: Marker1, Document1, Marker2,
// Document2, and User and Password (scrambled) of the directory databases. The directory
// document's own login and password are not used: a directory never hands a server login
// to its clients.
struct HostedServerSettings {
    HostDirectory first;
    HostDirectory second;
    QString user;
    QString password;
};
HostedServerSettings ReadHostedServerSettings(const QString &iniFile);

// What a directory document holds.
struct HostDirectoryEntry {
    QString address;   // ip, or ip2 when the second address was asked for
    QString dbName;    // the directory database
    QString login;     // sa
    QString password;
};
enum class HostDirectoryChoice { First, Second };
Result<HostDirectoryEntry> ReadHostDirectory(const HostedServerSettings &settings, HostDirectoryChoice directory,
                                             bool useSecondAddress);

// Server, login and catalog as given to a connection routine, and as resolved.
struct ServerLogin {
    QString server;
    QString user;
    QString catalog;
    QString password;
};
struct HostedResolution {
    ServerLogin login;
    QString hostedDBName; // the hosted book's database, empty for a name that is not hosted
};

// Resolves a hosted name: the directory row of the name gives the server and the book's
// database (the user and password stay the caller's, for the server to check), or only
// another server address. A name that is not hosted, or has no row, comes back unchanged.
// Fails when the directory cannot be read or reached, and when the password given is not
// the book password the directory holds for the name.
Result<HostedResolution> ResolveHostedServer(const ServerLogin &given, const HostedServerSettings &settings);

} // namespace tvx::frame
