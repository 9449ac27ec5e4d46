#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Server.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tvx::test {

// Which server the test program runs against: TOVEX_TEST_SERVER=postgres uses the cluster
// named by the PG* variables (pg_virtualenv sets them); anything else the embedded SQLite.
bool usePostgres();

// Parameters of the test server. On SQLite a data folder private to this process.
db::ServerParams testServerParams();

// A catalog name that no other test process uses.
QString uniqueCatalogName(const QString &prefix = QStringLiteral("t"));

// A fresh, empty catalog on the test server, dropped when the object goes.
class ScratchCatalog {
public:
    explicit ScratchCatalog(const QString &prefix = QStringLiteral("t"));
    ~ScratchCatalog();
    ScratchCatalog(const ScratchCatalog &) = delete;
    ScratchCatalog &operator=(const ScratchCatalog &) = delete;

    const QString &name() const { return m_name; }
    db::ConnectionParams params() const { return m_params; }
    db::Connection &connection() { return *m_connection; }
    // Another connection to the same catalog (for concurrency tests).
    std::unique_ptr<db::Connection> newConnection() const;

private:
    QString m_name;
    db::ConnectionParams m_params;
    std::unique_ptr<db::Connection> m_connection;
};

} // namespace tvx::test
