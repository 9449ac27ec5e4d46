#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tvx::crm {

// One table of an outside source read whole into memory: its column names in source order
// and its rows, one value per column (invalid or null where the source holds none).
struct SourceTable {
    QStringList columns;
    QList<QList<QVariant>> rows;
    int columnIndex(const QString &name) const { return columns.indexOf(name); }
};

// An outside source of master data for the import wizard: a workbook, an Access file or
// another account book. Reading never changes the source.
class ImportSource {
public:
    virtual ~ImportSource() = default;
    virtual Result<QStringList> tableNames() const = 0;
    virtual Result<QStringList> columnNames(const QString &table) const = 0;
    virtual Result<SourceTable> readTable(const QString &table) const = 0;
};

} // namespace tvx::crm
