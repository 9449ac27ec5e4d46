#pragma once

#include "backoffice/crm/rules/ImportSource.h"

#include <QByteArray>

#include <memory>

namespace tvx::crm {

// The tables of an Access (.mdb) file, read through the mdbtools programs mdb-tables and
// mdb-export, which are run with argument lists (never through a shell). `toolFolder` holds
// the programs; empty means the search path.
class AccessSource : public ImportSource {
public:
    static Result<std::unique_ptr<ImportSource>> open(const QString &fileName, const QString &toolFolder = {});

    Result<QStringList> tableNames() const override;
    Result<QStringList> columnNames(const QString &table) const override;
    Result<SourceTable> readTable(const QString &table) const override;

private:
    AccessSource(QString fileName, QString toolFolder, QStringList tables)
        : m_file(std::move(fileName)), m_tools(std::move(toolFolder)), m_tables(std::move(tables)) {}
    Result<QByteArray> run(const QString &program, const QStringList &arguments) const;

    QString m_file;
    QString m_tools;
    QStringList m_tables;
};

// The output of "mdb-tables -1": one table name per line.
QStringList ParseMdbTableList(const QByteArray &output);

// The output of mdb-export: comma-separated rows, the first naming the columns; quoted fields
// may hold commas, line breaks and doubled quotes; an unquoted empty field is null. A row with
// another number of fields than the header, or an unterminated quote, is refused.
Result<SourceTable> ParseMdbExport(const QByteArray &output);

} // namespace tvx::crm
