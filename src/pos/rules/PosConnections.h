#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "platform/db/Server.h"
#include "pos/rules/PosSettings.h"
#include "shared/routines/HostedServer.h"
#include "shared/routines/MessageBoxes.h"

#include <QString>

#include <memory>

namespace tvx::pos {

// The hint of the work that needs the central book while the terminal works off-net.
inline constexpr const char *LinkedNetOnlyText = "This function will take affect only under the [linked-net sale] mode!";

// Where the central book is: the login of [ConnectSet], the hosted directories and the data
// folder of the embedded server.
struct CentralServer {
    ConnectSettings login;
    frame::HostedServerSettings hosted;
    QString dataRoot;
    // The catalog of the server's registry of books (tests name one of their own).
    QString registryCatalog = db::registryCatalog;
};

// The two stores of the terminal for the whole run: the local file, always open, and the
// central book, open in linked-net mode. The work mode says which of them carries the
// cashier's work.
class PosConnections {
public:
    explicit PosConnections(std::unique_ptr<db::Connection> local);

    bool linked() const { return m_linked; }
    // The book's database name begins with "Demo" (exact case).
    bool demoBook() const { return m_bookName.startsWith(QLatin1String("Demo")); }
    const QString &bookName() const { return m_bookName; }
    const QString &hostedDBName() const { return m_hostedDBName; }

    db::Connection &local() { return *m_local; }
    // The central book; only while linked() or after a switch to off-net left it open.
    db::Connection *central() { return m_central.get(); }
    // The work mode's connection.
    db::Connection &work() { return m_linked ? *m_central : *m_local; }
    // The central book when onServer and it is open, the local file otherwise.
    db::Connection &on(bool onServer) { return onServer && m_central ? *m_central : *m_local; }

    // Opens the central book: the registry of the server names the one book flagged for the
    // point of sale (or the hosted book), and the connection is reopened on it. Linked-net
    // on success; off-net with the reason otherwise.
    Status connectServer(const CentralServer &server);
    // Linked-net to off-net leaves the central connection as it is; off-net to linked-net
    // reconnects from the settings given (the ini values, not what was typed at start-up).
    // A failed switch to linked-net stays off-net with " switching to [linked-net sale] has
    // failed,Reason: ...".
    Status switchWorkMode(const CentralServer &server);
    void goOffNet() { m_linked = false; }
    // Linked-net on a connection to the book that is already open.
    void adoptCentral(std::unique_ptr<db::Connection> book, const QString &bookName);

    // The central connection reopened once with a shorter time-out, after it stopped
    // answering. False when it does not open.
    bool reopenCentral(int timeoutSeconds);

    // The rows of `rows` into the table of the chosen store over the columns both have, one
    // prepared statement in one transaction (joining the caller's). Table and column names
    // must be plain names.
    Status insertRowsOn(bool onServer, const QString &table, db::DataSet &rows);

private:
    std::unique_ptr<db::Connection> m_local;
    std::unique_ptr<db::Connection> m_central;
    bool m_linked = false;
    QString m_bookName;
    QString m_hostedDBName;
};

} // namespace tvx::pos
