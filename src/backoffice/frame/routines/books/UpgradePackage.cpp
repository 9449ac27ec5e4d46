/*
 * Keeps the version rows of a reference book and builds the upgrade package from that book.
 * Version rows are read into a data set, extended in memory with a checked number and three script
 * texts, and then saved. The build first writes the package file, then the template, and last
 * copies both to the places they ship from, so each step needs the files of the one before. Files
 * are written as a part file beside the target, which takes the target's place only after the
 * writing succeeded.
 */
#include "backoffice/frame/routines/books/UpgradePackage.h"

#include "accountdb/PackageTables.h"
#include "accountdb/Schema.h"
#include "accountdb/SchemaTable.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "platform/db/ServerPartFile.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"
#include "shared/routines/RowWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtGlobal>

#include <cmath>

namespace tvx::frame {

namespace {

const QString Versions = QStringLiteral("XTUpgrade");

// Versions carry two decimals; they compare as whole hundredths.
qint64 hundredths(double version) { return qRound64(version * 100.0); }

// The callback is optional, and calling an empty std::function would throw, hence the test.
void say(const PackageStatusLine &status, const QString &text)
{
    if (status)
        status(text);
}

void step(const ProgressStep &progress, int percent)
{
    if (progress)
        progress(percent);
}

// Text mode turns CRLF line ends into LF, and the bytes are read as UTF-8 whatever the system
// locale. An empty file is a success with empty text; only a file that cannot be opened fails.
Result<QString> readScript(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return Result<QString>::failure(QStringLiteral("The file %1 cannot be read: %2").arg(file, in.errorString()));
    return QString::fromUtf8(in.readAll());
}

// A new SQLite file at `file` with the tables of `ddl`, holding the rows of `tables` of the
// source, written in one transaction.
Status copyIntoSqlite(db::Connection &source, const QString &file, const QString &ddl, const QStringList &tables)
{
    db::ConnectionParams params;
    params.kind = db::ServerKind::Sqlite;
    params.sqliteFile = file;
    params.createIfMissing = true;
    db::Connection copy(params);
    if (Status st = copy.open(); !st)
        return st;
    db::Transaction tx(copy);
    if (!tx.started())
        return tx.beginStatus();
    // The DDL arrives in portable form, so it is translated for the new file's dialect first. The
    // tables must exist before the loop below can fill them.
    if (Status st = copy.executeScript(copy.dialect().translateDdl(ddl)); !st)
        return st;
    // The table name is put before the error, since the same copy runs for a whole list and the
    // database's text alone may not tell which one stopped it.
    for (const QString &table : tables)
        if (Status st = CopyTableRows(source, copy, table, {}, table); !st)
            return Status::failure(QStringLiteral("%1: %2").arg(table, st.error()));
    return tx.commit();
}

Status writePackageFile(db::Connection &book, const QString &file)
{
    QString ddl;
    QStringList tables;
    for (const QString &table : accountdb::upgradePackageTables()) {
        const QString tableDdl = accountdb::tableSchemaDdl(table);
        // A table without schema text is left out of both the DDL and the list, so that no rows
        // are copied into a table that was never created.
        if (tableDdl.isEmpty())
            continue;
        ddl += tableDdl + QLatin1Char('\n');
        tables << table;
    }
    auto part = db::PartFile::beside(file);
    if (!part)
        return Status::failure(part.error());
    if (Status st = copyIntoSqlite(book, part->path(), ddl, tables); !st)
        return st;
    // The connection that filled the part file is local to copyIntoSqlite and already gone here,
    // so the file is no longer held open when it is moved into place.
    return part->replace(file);
}

// A new book made from the template starts without the reference book's log and schedule.
Status emptyRunTables(const QString &file)
{
    // createIfMissing is not set, because the file was written just before.
    db::ConnectionParams params;
    params.kind = db::ServerKind::Sqlite;
    params.sqliteFile = file;
    db::Connection copy(params);
    if (Status st = copy.open(); !st)
        return st;
    // SQLite refuses VACUUM inside a transaction, so none is opened here. It rebuilds the file, so
    // that the space of the deleted rows is not shipped along.
    return copy.executeScript(QStringLiteral("DELETE FROM XTUserLog; DELETE FROM XTBackUp; VACUUM"));
}

// An SQLite copy, so that the template restores on either server.
Status writeTemplate(db::Connection &book, const db::Server &server, const QString &dbName, const QString &file)
{
    auto part = db::PartFile::beside(file);
    if (!part)
        return Status::failure(part.error());
    // On the embedded server the catalog is an SQLite file already and is backed up by name;
    // otherwise the rows are read through the open book connection into a newly created schema.
    Status st = server.kind() == db::ServerKind::Sqlite
                    ? BackupDatabase(server, dbName, part->path())
                    : copyIntoSqlite(book, part->path(), accountdb::portableSchemaDdl(), accountdb::bookTables());
    // The rows are deleted in the part file, so the reference book keeps its own log and schedule,
    // and the template appears under its final name only once it has been emptied.
    if (st)
        st = emptyRunTables(part->path());
    return st ? part->replace(file) : st;
}

// Copies through a part file, so a copy that breaks off leaves an existing target as it was.
Status copyOver(const QString &source, const QString &target)
{
    auto part = db::PartFile::beside(target);
    if (!part)
        return Status::failure(part.error());
    if (Status st = part->copyFrom(source); !st)
        return st;
    return part->replace(target);
}

Status fillPackFolder(const QString &packageFile, const QString &programFile, const QString &templateFile)
{
    const QString pack = ProgramFolder() + QStringLiteral("Pack/");
    // mkpath creates Pack along with Pack/Data and also succeeds when both are already there.
    if (!QDir().mkpath(pack + QStringLiteral("Data")))
        return Status::failure(QStringLiteral("The folder %1Data cannot be created.").arg(pack));
    if (Status st = copyOver(packageFile, pack + QStringLiteral("Upgrade.dat")); !st)
        return st;
    if (Status st = copyOver(programFile, pack + QStringLiteral("tovexback")); !st)
        return st;
    return copyOver(templateFile, pack + QStringLiteral("Data/Tovex.dat"));
}

// The book file that new books can be taken in from without a restore.
Status replaceShippedBookFile(const QString &templateFile, const QString &dbName)
{
    // The old files must go before the copy: the new file ends in .mdf too and would be removed if
    // the order were turned round. For dbName "Book" it becomes Data/Book1.mdf.
    const QDir data(DataFolder());
    for (const QString &name : data.entryList({QStringLiteral("*.mdf"), QStringLiteral("*.ldf")}, QDir::Files))
        if (!QFile::remove(data.filePath(name)))
            return Status::failure(QStringLiteral("The file %1 cannot be removed.").arg(data.filePath(name)));
    return copyOver(templateFile, data.filePath(dbName + QStringLiteral("1.mdf")));
}

} // namespace

Result<db::DataSet> OpenUpgradeVersions(const db::Connection &connection)
{
    return connection.query(QStringLiteral("SELECT * FROM XTUpgrade ORDER BY CurrVersion"));
}

double LatestUpgradeVersion(const db::DataSet &versions)
{
    // Looks at every row instead of taking the last one, because rows appended in memory need not
    // follow the query's order. An empty field counts as 0.
    double latest = 0;
    for (int row = 0; row < versions.rowCount(); ++row)
        latest = std::max(latest, versions.value(row, QStringLiteral("CurrVersion")).toDouble());
    return latest;
}

Result<double> CheckNewVersion(const QString &typed, double latestVersion)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return Result<double>::failure(QStringLiteral("版本号不能为空！"));
    // With group separators rejected, "1,200" is refused instead of being read as 1200, and the
    // decimal sign is a point on every machine.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    bool isNumber = false;
    const double version = plain.toDouble(text, &isNumber);
    // The conversion also accepts words such as "inf" and "nan", which could not be turned into
    // hundredths.
    if (!isNumber || !std::isfinite(version))
        return Result<double>::failure(QStringLiteral("版本号请输入数字！"));
    // Compared after rounding: with 3.10 as the latest version, 3.104 becomes 310 and is refused,
    // while 3.108 becomes 311 and is returned as 3.11.
    if (hundredths(version) <= hundredths(latestVersion))
        return Result<double>::failure(QStringLiteral("本次版本号必须大于上一次版本号！"));
    return hundredths(version) / 100.0;
}

Status AppendUpgradeVersion(db::DataSet &versions, db::Connection &connection, double version, const QDate &date)
{
    // The scripts are read before the data set is touched, so a file that cannot be read leaves no
    // half-made row behind.
    const QString temp = TempFolder();
    const auto tableSql = readScript(temp + QStringLiteral("Table.txt"));
    const auto viewSql = readScript(temp + QStringLiteral("ProcedureView.txt"));
    const auto description = readScript(temp + QStringLiteral("Description.txt"));
    for (const Result<QString> *script : {&tableSql, &viewSql, &description})
        if (!*script)
            return Status::failure(script->error());
    const auto stored = GetTableMax(connection, Versions, QStringLiteral("UpgradeID"));
    if (!stored)
        return Status::failure(stored.error());
    // Rows appended earlier but not saved are unknown to the table. With 7 stored and 8 waiting in
    // memory, the new row gets 9.
    qint64 id = *stored;
    for (int row = 0; row < versions.rowCount(); ++row)
        id = std::max(id, versions.value(row, QStringLiteral("UpgradeID")).toLongLong());
    if (!versions.append())
        return Status::failure(QStringLiteral("The version row cannot be added."));
    const std::pair<const char *, QVariant> values[] = {{"UpgradeID", id + 1},
                                                        {"CurrVersion", version},
                                                        {"UpgradeDate", date.startOfDay()},
                                                        {"TableSQL", *tableSql},
                                                        {"ProceViewSQL", *viewSql},
                                                        {"Description", *description}};
    for (const auto &[field, value] : values) {
        // Cancelling drops the row begun by append, so that a later save cannot write it half
        // filled.
        if (!versions.setValue(QString::fromLatin1(field), value)) {
            versions.cancel();
            return Status::failure(QStringLiteral("The version row has no field %1.").arg(QLatin1String(field)));
        }
    }
    if (Status st = versions.post(); !st) {
        versions.cancel();
        return st;
    }
    return {};
}

Status SaveUpgradeVersions(db::DataSet &versions, db::Connection &connection)
{
    return versions.applyUpdates(connection, Versions, {QStringLiteral("UpgradeID")});
}

Result<Logged> BuildUpgradePackage(db::Connection &book, const db::Server &server, const LoginContext &login,
                                   const QString &programFile, MessagePresenter &messages,
                                   const PackageStatusLine &status, const ProgressStep &progress)
{
    using R = Result<Logged>;
    // Rights and database name are both checked before the first file is written, so a refusal
    // leaves the existing package untouched.
    if (Status admin = RequireSystemAdmin(book, login); !admin) {
        messages.show(HintBoxMessage(admin.error()));
        return R::failure(admin.error());
    }
    // The name ends up in a file name under Data and, on the embedded server, selects the catalog
    // to back up.
    const QString dbName = login.CurrentDBName;
    if (!db::isValidDatabaseName(dbName)) {
        const Status refused = Status::failure(QStringLiteral("\"%1\" is not a valid database name.").arg(dbName));
        messages.show(FailureBoxMessage(refused.error()));
        return R::failure(refused.error());
    }

    say(status, QStringLiteral("正在导出系统数据到Upgrade文件中..............."));
    // Each percentage marks the start of a step: 10 for the package file, 40 for the template, 70
    // for the copies. 100 comes only once the files are in place.
    step(progress, 10);
    const QString packageFile = ProgramFolder() + QStringLiteral("Upgrade.dat");
    if (Status st = writePackageFile(book, packageFile); !st) {
        messages.show(FailureBoxMessage(QStringLiteral("导出系统数据失败，制作失败！原因：") + st.error()));
        say(status, QStringLiteral("导出系统数据失败！"));
        return R::failure(st.error());
    }
    say(status, QStringLiteral("导出系统数据完毕！系统开始备份帐套数据到Data目录。。。。"));
    step(progress, 40);
    const QString templateFile = DataFolder() + QStringLiteral("Tovex.dat");
    // The folder has to exist first, since the part file is created beside the template in it.
    Status st = QDir().mkpath(DataFolder()) ? Status() : Status::failure(QStringLiteral("The Data folder cannot be created."));
    if (st)
        st = writeTemplate(book, server, dbName, templateFile);
    if (!st) {
        say(status, QStringLiteral("备份帐套数据时失败，制作失败！"));
        messages.show(HintBoxMessage(QStringLiteral("备份帐套数据时失败，制作失败!\n请确认是否在服务器备份！!\n") + st.error()));
        return R::failure(st.error());
    }
    say(status, QStringLiteral("备份数据完毕！正在拷贝升级程序到Pack目录下。。。。。!"));
    step(progress, 70);
    // Upgrade.dat and the template are already replaced at this point and stay so if a copy fails;
    // a repeated build writes them again.
    st = fillPackFolder(packageFile, programFile, templateFile);
    if (st)
        st = replaceShippedBookFile(templateFile, dbName);
    if (!st) {
        say(status, QStringLiteral("拷贝升级文件时失败，制作失败！"));
        messages.show(FailureBoxMessage(QStringLiteral("拷贝升级文件时失败，制作失败！原因：") + st.error()));
        return R::failure(st.error());
    }
    step(progress, 100);
    // Logged last, so a failed build leaves no entry. A log entry that cannot be written does not
    // undo the build but travels back in the result, and a version that cannot be read is logged
    // as empty text.
    Logged built{WriteUserLog(book, login.CurrentUserName,
                              QStringLiteral("Build the upgrade package of version %1")
                                  .arg(GetDatabaseVersion(book).valueOr(QString())))};
    say(status, QStringLiteral("制作升级程序完成！"));
    messages.show(HintBoxMessage(QStringLiteral("制作升级程序完成！")));
    return built;
}

} // namespace tvx::frame
