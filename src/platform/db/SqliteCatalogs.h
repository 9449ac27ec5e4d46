#pragma once

#include "platform/db/CatalogLock.h"
#include "platform/db/ConnectionParams.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

namespace tvx::db {

// The catalogs of an SQLite data folder, one file "<name>.db" each. Server checks the
// names before they reach this class.
class SqliteCatalogs {
public:
    explicit SqliteCatalogs(QString dataFolder) : m_folder(std::move(dataFolder)) {}

    // The file of a catalog; an existing file whose name differs only in letter case is it.
    QString file(const QString &catalog) const;
    ConnectionParams connectionParams(const QString &catalog) const;
    Status probe() const;
    Result<QStringList> list() const;
    bool exists(const QString &catalog) const;
    Status create(const QString &catalog) const;
    Status drop(const QString &catalog) const;
    Status backup(const QString &catalog, const QString &target) const;
    Status restore(const QString &source, const QString &catalog, bool replaceExisting) const;
    Status endOtherConnections(const QString &catalog) const;
    bool hasOtherConnections(const QString &catalog) const;
    Result<CatalogLock> holdBook(const QString &catalog) const;

private:
    QString m_folder;
};

} // namespace tvx::db
