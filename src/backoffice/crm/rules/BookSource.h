#pragma once

#include "backoffice/crm/rules/ImportSource.h"

#include <memory>

namespace tvx::db {
class Connection;
}

namespace tvx::crm {

// Where another account book is: the server name as the account window takes it ("." for the
// data folder of this installation, otherwise a PostgreSQL host[:port]), the login and the
// book's database name.
struct BookLocation {
    QString serverName;
    QString user;
    QString password;
    QString database;
};

// The tables of another account book on its own connection.
class BookSource : public ImportSource {
public:
    ~BookSource() override;
    // `dataFolder` stands for the server name ".".
    static Result<std::unique_ptr<ImportSource>> open(const BookLocation &location, const QString &dataFolder);

    Result<QStringList> tableNames() const override;
    Result<QStringList> columnNames(const QString &table) const override;
    Result<SourceTable> readTable(const QString &table) const override;

private:
    BookSource(std::unique_ptr<db::Connection> connection, QStringList tables);
    std::unique_ptr<db::Connection> m_connection;
    QStringList m_tables;
};

} // namespace tvx::crm
