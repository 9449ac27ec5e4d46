#pragma once

#include "backoffice/frame/routines/books/BookBackup.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QDate>
#include <QString>

#include <functional>

namespace tvx::db {
class Connection;
class Server;
}

namespace tvx::frame {

struct LoginContext;

// The maker's side of the upgrade: the schema versions of the reference book (XTUpgrade) and
// the upgrade package built from it, which the upgrade at login (UpdateOldAccount) reads on
// the customer's side.

// The version rows, by version, for editing in memory until saved.
Result<db::DataSet> OpenUpgradeVersions(const db::Connection &connection);

// The largest version of the rows (0 when there is none).
double LatestUpgradeVersion(const db::DataSet &versions);

// The version typed in the version dialog, read without the locale and kept to two
// decimals; the refusal to show when it is empty ("版本号不能为空！"), no number
// ("版本号请输入数字！") or not above `latestVersion` ("本次版本号必须大于上一次版本号！").
Result<double> CheckNewVersion(const QString &typed, double latestVersion);

// Appends a version row (not saved yet) whose scripts and description come from
// Temp/Table.txt, Temp/ProcedureView.txt and Temp/Description.txt; its UpgradeID is one above
// the largest of the table and of the rows not saved yet. A missing file adds no row.
Status AppendUpgradeVersion(db::DataSet &versions, db::Connection &connection, double version, const QDate &date);

// Writes the changed, added and deleted rows in one transaction.
Status SaveUpgradeVersions(db::DataSet &versions, db::Connection &connection);

// Shows a text in the builder's status line.
using PackageStatusLine = std::function<void(const QString &text)>;

// Builds the upgrade package from the open book `dbName` (the rebuilt, emptied reference
// book), with the messages of each step:
// - Upgrade.dat in the program folder: an SQLite file of the package tables with the
//   book's rows, written whole or not at all;
// - Data/Tovex.dat, the template: an SQLite copy of the book (a backup on the embedded
//   server, a copy table by table from PostgreSQL), which every server can restore;
// - Pack/ with Upgrade.dat, the program file (as Pack/tovexback) and Data/Tovex.dat;
// - the shipped book file Data/<dbName>1.mdf, a copy of the template, in place of every
//   *.mdf and *.ldf file of Data/.
// The server is never stopped: the book's files are taken from the backup. Only the system
// administrator builds packages; the build is written into the operation log (Logged::log,
// for the caller to tell). Every failure goes to `messages` in the words of its step before it
// is returned, and so does the end.
Result<Logged> BuildUpgradePackage(db::Connection &book, const db::Server &server, const LoginContext &login,
                                   const QString &programFile, MessagePresenter &messages,
                                   const PackageStatusLine &status = {}, const ProgressStep &progress = {});

} // namespace tvx::frame
