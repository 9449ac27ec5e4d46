// Writes the template account book, the SQLite file that new account books are created from,
// and optionally the upgrade package, the system tables of that book that the upgrade at
// login brings older books of the same major version up to:
//   tovex-mktemplate <template book> [<upgrade package>]
// Each file is built under a temporary name and renamed into place, so an interrupted build
// never leaves a half-made file behind.

#include "accountdb/PackageTables.h"
#include "accountdb/Schema.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "tovex-mktemplate: %s\n", qPrintable(message));
    return 1;
}

tvx::db::ConnectionParams sqliteFile(const QString &file, bool create)
{
    tvx::db::ConnectionParams params;
    params.kind = tvx::db::ServerKind::Sqlite;
    params.sqliteFile = file;
    params.createIfMissing = create;
    return params;
}

// Books run with a write-ahead log; a shipped file is read without one.
tvx::Status shipAsOneFile(tvx::db::Connection &connection)
{
    return connection.executeScript(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

tvx::Status buildBook(const QString &file)
{
    tvx::db::Connection connection(sqliteFile(file, true));
    if (auto st = connection.open(); !st)
        return st;
    if (auto st = tvx::accountdb::createBookSchema(connection); !st)
        return st;
    return shipAsOneFile(connection);
}

bool isPackageTable(const QString &table)
{
    return tvx::accountdb::upgradePackageTables().contains(table, Qt::CaseInsensitive);
}

// A copy of the book without its views and without the tables that are not the package's.
tvx::Status buildPackage(const QString &book, const QString &file)
{
    if (!QFile::copy(book, file))
        return tvx::Status::failure(QStringLiteral("cannot copy %1 to %2").arg(book, file));
    tvx::db::Connection connection(sqliteFile(file, false));
    if (auto st = connection.open(); !st)
        return st;
    // Tables are dropped in any order; the kept ones refer only to one another.
    if (auto st = connection.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF")); !st)
        return st;
    const auto views = connection.viewNames();
    if (!views)
        return tvx::Status::failure(views.error());
    for (const QString &view : *views)
        if (auto st = connection.executeScript(QStringLiteral("DROP VIEW %1").arg(view)); !st)
            return st;
    const auto tables = connection.tableNames();
    if (!tables)
        return tvx::Status::failure(tables.error());
    for (const QString &table : *tables) {
        if (isPackageTable(table))
            continue;
        if (auto st = connection.executeScript(QStringLiteral("DROP TABLE %1").arg(table)); !st)
            return st;
    }
    if (auto st = connection.executeScript(QStringLiteral("VACUUM")); !st)
        return st;
    return shipAsOneFile(connection);
}

tvx::Status moveInto(const QString &temporary, const QString &target)
{
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec)
        return tvx::Status::failure(
            QStringLiteral("cannot replace %1: %2").arg(target, QString::fromStdString(ec.message())));
    return {};
}

QString prepared(const QString &target)
{
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    return temporary;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 3)
        return fail(QStringLiteral("usage: tovex-mktemplate <template book> [<upgrade package>]"));
    QStringList targets;
    for (const QString &arg : args.mid(1)) {
        targets << QFileInfo(arg).absoluteFilePath();
        if (!QDir().mkpath(QFileInfo(targets.last()).absolutePath()))
            return fail(QStringLiteral("cannot create the folder of %1").arg(targets.last()));
    }
    QStringList temporaries;
    for (const QString &target : targets)
        temporaries << prepared(target);
    tvx::Status st = buildBook(temporaries.at(0));
    if (st && temporaries.size() > 1)
        st = buildPackage(temporaries.at(0), temporaries.at(1));
    for (int i = 0; st && i < targets.size(); ++i)
        st = moveInto(temporaries.at(i), targets.at(i));
    if (!st) {
        for (const QString &temporary : temporaries)
            QFile::remove(temporary);
        return fail(st.error());
    }
    return 0;
}
