// Writes the demo account book: a copy of the template book with the rows of a demo script
// and the colour/size barcodes of its goods, made by the same generator as the goods editor's.
//   tovex-mkdemo <template book> <demo script> <demo book>
// The book is built under a temporary name and renamed into place, so an interrupted build
// never leaves a half-made file behind.

#include "backoffice/masterdata/rules/GoodsBarcodes.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "tovex-mkdemo: %s\n", qPrintable(message));
    return 1;
}

tvx::Status fillDemoBook(const QString &book, const QString &script)
{
    QFile scriptFile(script);
    if (!scriptFile.open(QIODevice::ReadOnly))
        return tvx::Status::failure(QStringLiteral("cannot read %1: %2").arg(script, scriptFile.errorString()));
    tvx::db::ConnectionParams params;
    params.kind = tvx::db::ServerKind::Sqlite;
    params.sqliteFile = book;
    tvx::db::Connection connection(params);
    if (auto st = connection.open(); !st)
        return st;
    tvx::db::Transaction transaction(connection);
    if (!transaction.started())
        return transaction.beginStatus();
    if (auto st = connection.executeScript(QString::fromUtf8(scriptFile.readAll())); !st)
        return st;
    auto goods = connection.query(QStringLiteral("SELECT * FROM JBGoods ORDER BY GoodsNo"));
    if (!goods)
        return tvx::Status::failure(goods.error());
    tvx::masterdata::GoodsBarcodeGenerator generator(connection);
    for (bool more = goods->first(); more; more = goods->next()) {
        if (auto st = generator.generate(tvx::masterdata::GoodsBarcodeSourceOf(*goods)); !st)
            return st;
    }
    return transaction.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: tovex-mkdemo <template book> <demo script> <demo book>"));
    const QString target = QFileInfo(args.at(3)).absoluteFilePath();
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    if (!QFile::copy(args.at(1), temporary))
        return fail(QStringLiteral("cannot copy %1 to %2").arg(args.at(1), temporary));
    tvx::Status st = fillDemoBook(temporary, args.at(2));
    if (st && !QFile::setPermissions(temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        st = tvx::Status::failure(QStringLiteral("cannot set the permissions of %1").arg(temporary));
    if (st) {
        QFile::remove(target);
        if (!QFile::rename(temporary, target))
            st = tvx::Status::failure(QStringLiteral("cannot replace %1").arg(target));
    }
    if (!st) {
        QFile::remove(temporary);
        return fail(st.error());
    }
    return 0;
}
