#pragma once

#include "backoffice/crm/rules/ImportRows.h"
#include "backoffice/crm/rules/ImportSource.h"
#include "backoffice/crm/rules/ImportTargets.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {
struct LoginContext;
}

namespace tvx::crm {

// One row of the wizard's mapping grid: a source column and the destination column chosen for
// it (empty: not imported).
struct ImportMapping {
    QString source;
    QString destination;
};

// One mapping row per source column, in source order; a column whose name equals a
// destination's caption, letter case ignored, is mapped to that destination.
QList<ImportMapping> AutoMapColumns(const QStringList &sourceColumns, const QList<ImportDestination> &destinations);

// Keeps the destinations chosen in `previous` for the source columns that are mapped anew.
QList<ImportMapping> KeepDestinations(QList<ImportMapping> mapping, const QList<ImportMapping> &previous);

struct ImportOutcome {
    QStringList lines;   // the result box, in order
    int imported = 0;
    int failed = 0;
    bool checked = false; // the required destinations were mapped and rows were read
};

// The tables an import into the target writes: its own and those of its related names.
QStringList ImportedTables(const ImportTarget &target);

// Imports every row of `source` into the target, in one transaction: related names become
// numbers (missing related records are created once per name), each row gets a fresh key,
// the goods their change counter, the type rows ParentNo "0" and their key as AutoCode, and
// the goods and member rows the run inserted their defaults. A row the database refuses is
// listed with its reason and leaves nothing behind; the others are imported. Values pass as
// parameters; an empty value is null, or 0 in a floating-point column. Nothing happens when
// no row of the mapping has both columns. A failure outside the rows (the commit, a key)
// rolls the whole run back and is returned. `progress` hears of the rows as they are written.
Result<ImportOutcome> RunImport(db::Connection &connection, const frame::LoginContext &login,
                                const ImportTarget &target, const SourceTable &source,
                                const QList<ImportMapping> &mapping, const ImportProgress &progress = {});

} // namespace tvx::crm
