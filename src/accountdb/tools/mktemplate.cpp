// Writes the template account book, the SQLite file that new account books are created from:
//   tovex-mktemplate <output file>
// The book is built under a temporary name and renamed into place, so an interrupted build
// never leaves a half-made template behind.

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

tvx::Status buildBook(const QString &file)
{
    tvx::db::ConnectionParams params;
    params.kind = tvx::db::ServerKind::Sqlite;
    params.sqliteFile = file;
    params.createIfMissing = true;
    tvx::db::Connection connection(params);
    if (auto st = connection.open(); !st)
        return st;
    return tvx::accountdb::createBookSchema(connection);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return fail(QStringLiteral("usage: tovex-mktemplate <output file>"));
    const QString target = QFileInfo(args.at(1)).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(target));
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    if (auto st = buildBook(temporary); !st) {
        QFile::remove(temporary);
        return fail(st.error());
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec) {
        QFile::remove(temporary);
        return fail(QStringLiteral("cannot replace %1: %2").arg(target, QString::fromStdString(ec.message())));
    }
    return 0;
}
