/*
 * Connects to another account book and hands over its tables whole, as column names and rows. The
 * table list is taken once on opening and kept, so a table created later is not found. The
 * connection belongs to the source and serves its later reads.
 */
#include "backoffice/crm/rules/BookSource.h"

#include "platform/db/Connection.h"
#include "platform/db/Server.h"

namespace tvx::crm {

BookSource::BookSource(std::unique_ptr<db::Connection> connection, QStringList tables)
    : m_connection(std::move(connection)), m_tables(std::move(tables))
{
}

// Defined here because the header only declares Connection, and destroying the unique_ptr needs
// the complete type.
BookSource::~BookSource() = default;

Result<std::unique_ptr<ImportSource>> BookSource::open(const BookLocation &location, const QString &dataFolder)
{
    using R = Result<std::unique_ptr<ImportSource>>;
    const db::Server server(
        db::ServerParams::fromServerName(location.serverName, dataFolder, location.user, location.password));
    auto connection = server.connect(location.database.trimmed());
    if (!connection)
        return R::failure(connection.error());
    auto tables = (*connection)->tableNames();
    if (!tables)
        return R::failure(tables.error());
    return std::unique_ptr<ImportSource>(new BookSource(std::move(*connection), std::move(*tables)));
}

Result<QStringList> BookSource::tableNames() const { return m_tables; }

Result<QStringList> BookSource::columnNames(const QString &table) const
{
    // Case is ignored, so jbclient finds JBClient; the spelling passed on is the caller's.
    if (!m_tables.contains(table, Qt::CaseInsensitive))
        return Result<QStringList>::failure(QStringLiteral("The account book has no table %1.").arg(table));
    return m_connection->columnNames(table);
}

Result<SourceTable> BookSource::readTable(const QString &table) const
{
    // The name became an identifier only because the book listed it and it is a plain name.
    if (!m_tables.contains(table, Qt::CaseInsensitive) || !db::isValidIdentifier(table))
        return Result<SourceTable>::failure(QStringLiteral("The account book has no table %1.").arg(table));
    // A table name cannot be a bound parameter, so it goes into the SQL text and the check above
    // must stay before this line.
    const auto rows = m_connection->query(QStringLiteral("SELECT * FROM %1").arg(table));
    if (!rows)
        return Result<SourceTable>::failure(rows.error());
    SourceTable out;
    out.columns = rows->fieldNames();
    out.rows.reserve(rows->rowCount());
    for (int row = 0; row < rows->rowCount(); ++row) {
        QList<QVariant> values;
        values.reserve(out.columns.size());
        // Values follow the order of the field names, so position i in a row belongs to position i
        // in columns.
        for (int column = 0; column < out.columns.size(); ++column)
            values << rows->valueAt(row, column);
        out.rows << values;
    }
    return out;
}

} // namespace tvx::crm
