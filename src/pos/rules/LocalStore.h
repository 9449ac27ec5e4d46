#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

#include <future>
#include <memory>

namespace tvx::pos {

// The terminal's local file: a plain SQLite file readable by its owner only, with copies of
// the central book's master tables, the bills made off-net, the shift records, held bills,
// the numbering series and the download counters. The build makes it; the program never
// creates it, and brings a file of an older schema version up to date in place.

// The version of the local schema; a file of a later version belongs to a newer program.
constexpr int LocalSchemaVersion = 1;

// Every table of the local file, in the order they are created.
QStringList LocalStoreTables();
// A table's portable DDL as the local file holds it; empty for a table it does not have.
QString LocalTableDdl(const QString &table);

// Makes a new local file (refused when the file exists): every table, the shipped rows and
// the schema version, in one transaction.
Status CreateLocalStore(const QString &file);

// Opens the local file for the program: refuses a missing, damaged or foreign file and one
// of a newer schema, each with a message naming the file and leaving it as it was; upgrades
// an older schema in one transaction. Committed writes reach the disk before commit returns.
Result<std::unique_ptr<db::Connection>> OpenLocalStore(const QString &file);

// OpenLocalStore for the start of the program: the check of every page, the one step that
// grows with the file, runs on a worker thread while start-up goes on (a damaged page met
// meanwhile fails its statement). Start-up waits for it before the cashier works; its failure
// names the file. A file that needs an upgrade is checked before it is upgraded.
struct OpenedLocalStore {
    std::unique_ptr<db::Connection> connection;
    std::future<Status> pageCheck;
};
Result<OpenedLocalStore> OpenLocalStoreCheckingMeanwhile(const QString &file);

} // namespace tvx::pos
