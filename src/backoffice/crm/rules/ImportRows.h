#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>

namespace tvx::db {
class Connection;
}

namespace tvx::crm {

struct ImportOutcome;

// Where a column of the import's insert takes its value from.
enum class ImportFrom { Mapped, Related, Key, DownLog, Parent, AutoCode, Default };

// What an empty value of a column becomes before it is bound.
enum class ImportFill { None, Constant, CopyOfColumn, HundredForZero };

struct ImportColumn {
    QString name;
    ImportFrom from;
    int source = -1;              // Mapped, Related: the column of the source row
    QMetaType::Type type = QMetaType::QString;
    ImportFill fill = ImportFill::None;
    QVariant fillValue;           // Constant, HundredForZero
    int fillColumn = -1;          // CopyOfColumn: the insert column whose value is taken
};

// The insert of one run, its columns by position.
struct ImportRowPlan {
    QString table;
    QList<ImportColumn> columns;
    int nameColumn = -1;       // source column the report names a row by; -1: its key
    bool barcodeRows = false;  // goods whose groups are both "001" get their one barcode row
    int barcodeColumn = -1;    // insert columns the barcode row is made from
    int colorGroupColumn = -1;
    int sizeGroupColumn = -1;
    qint64 firstKey = 0;
    int keyLength = 0;
    qint64 firstDownLog = 0;
};

// Told after each batch: the rows handled so far and the rows in all.
using ImportProgress = std::function<void(qsizetype handled, qsizetype total)>;

// Writes `rows` into the plan's table inside the caller's transaction, appending a report
// line per row to `outcome`. Each row's values are checked before its insert; the rows go
// in batches under one savepoint each, and a batch in which the database refuses a row is
// rolled back and written again row by row, so a refused row is reported with its reason
// and leaves nothing behind while the others are written. Keys and change counters count
// on from the plan's first ones, for the written rows only. A failure outside a row (a
// savepoint, a key that outgrows its width) is returned.
Status WriteImportRows(db::Connection &connection, const ImportRowPlan &plan, const QList<QList<QVariant>> &rows,
                       ImportOutcome &outcome, const ImportProgress &progress = {});

} // namespace tvx::crm
