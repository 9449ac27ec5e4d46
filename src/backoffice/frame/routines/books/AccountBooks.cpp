/*
 * Makes, checks, configures, transforms and drops account books, each of them a database catalog
 * plus a row in AccountInfo. For a new book, CheckAccount vets the names, NewBookSourceFile picks
 * the file, and CreateAccountBook builds the catalog and then the row. DropAccountBook also takes
 * the catalog first, so a failure halfway leaves a row from which the drop can be repeated. Errors
 * travel back as Result or Status values.
 */
#include "backoffice/frame/routines/books/AccountBooks.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/LoginBook.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "shared/routines/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace tvx::frame {

namespace {

NewBookNameProblem hint(NewBookField field, const char *text)
{
    return {field, {QStringLiteral("Hint!"), QString::fromUtf8(text)}};
}

// The column goes into the SQL text because a bound parameter cannot name a column, so callers
// pass fixed column names only; the name itself is bound. A null scalar means that no row matched.
Result<bool> registered(db::Connection &registry, const char *column, const QString &name)
{
    // The registry keeps names as typed; they are unique without regard to case.
    const auto row = registry.scalar(
        QStringLiteral("SELECT AccountNo FROM AccountInfo WHERE lower(%1) = lower(:Name)").arg(QLatin1String(column)),
        {{QStringLiteral("Name"), name}});
    if (!row)
        return Result<bool>::failure(row.error());
    return !row->isNull();
}

// The book file shipped for taking in without a restore; the embedded server's files carry
// their own journal, so there is no log file to go with it.
QString shippedBookFile()
{
    // QDir matches the pattern without regard to case, so .MDF files count too. Sorting by name
    // keeps the choice the same from run to run when there are several.
    const QFileInfoList files =
        QDir(DataFolder()).entryInfoList({QStringLiteral("*.mdf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

void step(const ProgressStep &progress, int percent)
{
    if (progress)
        progress(percent);
}

} // namespace

Result<std::optional<NewBookNameProblem>> CheckAccount(db::Connection &registry, const db::Server &server,
                                                       const QString &accountName, const QString &dbName)
{
    using R = Result<std::optional<NewBookNameProblem>>;
    // A refused name is a successful Result that holds a problem; a failure means that the
    // registry or the server could not be asked. The empty test has to stay ahead of
    // dbName.front() below, which needs at least one character.
    if (accountName.isEmpty())
        return R(hint(NewBookField::AccountName, "The account-book name can not be empty !"));
    if (dbName.isEmpty())
        return R(hint(NewBookField::DBName, "The database name can not be empty !"));
    // Only this exact case is refused: "Demo1" stops here, "demo1" goes on.
    if (dbName.startsWith(QLatin1String("Demo"), Qt::CaseSensitive))
        return R(hint(NewBookField::DBName, "the name of  database name can not include Demo"));
    if (dbName.front() >= u'0' && dbName.front() <= u'9') {
        return R(NewBookNameProblem{
            NewBookField::DBName,
            {QStringLiteral("hint"),
             QStringLiteral("The first letter of the accout name and database name should be letter!  ")},
            true});
    }
    // The name becomes a catalog, and on the embedded server a file name.
    if (!db::isValidDatabaseName(dbName)) {
        return R(NewBookNameProblem{
            NewBookField::DBName,
            {QStringLiteral("Hint!"),
             QStringLiteral("The database name may hold only letters, digits and \"_\", at most 64 characters!")},
            true});
    }
    const auto sameAccount = registered(registry, "AccountName", accountName);
    if (!sameAccount)
        return R::failure(sameAccount.error());
    if (*sameAccount)
        return R(hint(NewBookField::AccountName, "The same name of account book or database name  exist!"));
    const auto sameDatabase = registered(registry, "DBName", dbName);
    if (!sameDatabase)
        return R::failure(sameDatabase.error());
    // The server is asked only about names the registry does not have; a registered name is taken
    // whether or not its catalog still exists.
    const auto onServer = sameDatabase.value() ? Result<bool>(true) : server.exists(dbName);
    if (!onServer)
        return R::failure(onServer.error());
    if (*onServer)
        return R(hint(NewBookField::DBName, "The same name of account book or Database Name Name exist!"));
    return R(std::nullopt);
}

QString DataProcessingBackupFile() { return ProgramFolder() + QStringLiteral("New.dat"); }

Result<QString> NewBookSourceFile(NewBookData data, bool attachShippedFile, int runMode, const QString &dbName)
{
    QString backup = DataFolder() + (data == NewBookData::Demo ? QStringLiteral("yszt.dat") : QStringLiteral("Tovex.dat"));
    if (runMode == RunModeNewBookParameters)
        backup = DataProcessingBackupFile();
    QString shipped;
    if (attachShippedFile) {
        shipped = shippedBookFile();
        if (shipped.isEmpty())
            return Result<QString>::failure(QStringLiteral("数据库MDF或LDF文件不存在"));
        // The name is compared without folder and suffix and in any letter case: a shipped
        // Book.mdf bars both "book" and "BOOK".
        if (dbName.compare(QFileInfo(shipped).completeBaseName(), Qt::CaseInsensitive) == 0)
            return Result<QString>::failure(QStringLiteral("数据库名不能为") + shipped);
    }
    // This test covers the attach path as well: the backup must exist even when the shipped file
    // is what gets returned.
    if (!QFileInfo(backup).isFile())
        return Result<QString>::failure(QStringLiteral("TOVEX.dat file not Exist"));
    return attachShippedFile ? shipped : backup;
}

Result<AccountBook> CreateAccountBook(db::Connection &registry, const db::Server &server, const QString &sourceFile,
                                      bool attachShippedFile, const QString &accountName, const QString &dbName,
                                      const ProgressStep &progress)
{
    using R = Result<AccountBook>;
    // The restore or attach refuses an existing catalog by itself, at the moment it installs
    // the new one, so a book made meanwhile by another program is never replaced either.
    const Status made = attachShippedFile
        ? AttachDatabase(registry, sourceFile, dbName,
                         server.kind() == db::ServerKind::Postgres ? accountdb::portableSchemaDdl() : QString())
        : RestoreDatabase(server, sourceFile, dbName, RestoreTarget::NewBook);
    step(progress, 40);
    // Nothing is dropped here: when the catalog was not made, one of that name may belong to
    // another book. Only a failure after this point cleans up.
    if (!made)
        return R::failure(made.error());
    // Only books on the embedded server record a folder, absolute and ending in a slash; for other
    // kinds the path stays empty.
    const QString folder =
        server.kind() == db::ServerKind::Sqlite ? QDir(server.params().dataFolder).absolutePath() + u'/' : QString();
    auto book = RegisterAccountBook(registry, accountName, dbName, folder);
    step(progress, 90);
    if (book)
        return book;
    QString reason = book.error();
    // The catalog was made by this call, so dropping it takes no other book away. If the drop
    // fails too, its reason is added on a new line, since an unregistered catalog may then remain
    // on the server.
    if (auto dropped = server.drop(dbName); !dropped)
        reason += QLatin1Char('\n') + dropped.error();
    return R::failure(reason);
}

Result<bool> OtherPosBookExists(db::Connection &registry, int accountNo)
{
    // COALESCE lets a row whose PosFlag was left empty count as not being the point-of-sale book.
    const auto row = registry.scalar(
        QStringLiteral("SELECT AccountNo FROM AccountInfo WHERE COALESCE(PosFlag, 0) = 1 AND AccountNo <> :AccountNo"),
        {{QStringLiteral("AccountNo"), accountNo}});
    if (!row)
        return Result<bool>::failure(row.error());
    return !row->isNull();
}

Status SaveAccountOptions(db::Connection &registry, const AccountBook &options, LoginContext &login)
{
    // Flags are stored as 1 or 0; the registry reader turns them back by testing for non-zero.
    const auto flag = [](bool on) { return on ? 1 : 0; };
    // The registry's index on PosFlag refuses a second point-of-sale book.
    const auto updated = registry.execute(
        QStringLiteral("UPDATE AccountInfo SET StorageCountType = :StorageCountType, GetBillType = :GetBillType, "
                       "OrderNoLength = :OrderNoLength, MinusStorage = :MinusStorage, UnderCostSale = :UnderCostSale, "
                       "PrintPrivew = :PrintPrivew, BirthAlarm = :BirthAlarm, AlarmBeforeDay = :AlarmBeforeDay, "
                       "SGetPriceType = :SGetPriceType, CPriceY = :CPriceY, BuyPriceType = :BuyPriceType, "
                       "CPriceX = :CPriceX, PosFlag = :PosFlag, USeOA = :USeOA WHERE AccountNo = :AccountNo"),
        {{QStringLiteral("StorageCountType"), options.StorageCountType},
         {QStringLiteral("GetBillType"), options.GetBillType},
         {QStringLiteral("OrderNoLength"), options.OrderNoLength},
         {QStringLiteral("MinusStorage"), flag(options.MinusStorage)},
         {QStringLiteral("UnderCostSale"), flag(options.UnderCostSale)},
         {QStringLiteral("PrintPrivew"), flag(options.PrintPrivew)},
         {QStringLiteral("BirthAlarm"), flag(options.BirthAlarm)},
         {QStringLiteral("AlarmBeforeDay"), options.AlarmBeforeDay},
         {QStringLiteral("SGetPriceType"), options.SGetPriceType},
         {QStringLiteral("CPriceY"), options.CPriceY},
         {QStringLiteral("BuyPriceType"), options.BuyPriceType},
         {QStringLiteral("CPriceX"), options.CPriceX},
         {QStringLiteral("PosFlag"), flag(options.PosFlag)},
         {QStringLiteral("USeOA"), flag(options.USeOA)},
         {QStringLiteral("AccountNo"), options.AccountNo}});
    if (!updated)
        return Status::failure(updated.error());
    // An UPDATE that matches no row is no SQL error, so the count is what reveals an unknown
    // AccountNo.
    if (*updated != 1)
        return Status::failure(QStringLiteral("The account book %1 is not registered.").arg(options.AccountNo));
    // A book set up while another is open (a new one, or the copy of the data processing)
    // leaves the open book's options alone.
    if (options.AccountNo == login.CurrentAccountNo) {
        // The row is read back so that the login context is filled from what was stored, including
        // columns the UPDATE does not write, such as DayAlarm and OrgDptNo, which may be out of
        // date in the caller's options.
        const auto saved = ReadAccountBook(registry, options.AccountNo);
        if (!saved)
            return Status::failure(saved.error());
        if (*saved)
            GetAccountSet(**saved, login);
    }
    return {};
}

Status DeleteMSDBRecord(db::Connection &registry, int accountNo)
{
    return Status::of(registry.execute(QStringLiteral("DELETE FROM AccountInfo WHERE AccountNo = :AccountNo"),
                                       {{QStringLiteral("AccountNo"), accountNo}}));
}

Status DropAccountBook(const db::Server &server, db::Connection &registry, const AccountBook &book)
{
    const auto exists = server.exists(book.DBName);
    if (!exists)
        return Status::failure(exists.error());
    // A row whose catalog is gone already only has to go as well.
    if (*exists) {
        // A refused drop returns before the row is touched, so the book stays registered and can
        // be tried again. Should deleting the row fail after the drop, the next call finds no
        // catalog and removes just the row.
        if (auto st = server.drop(book.DBName); !st)
            return st;
    }
    return DeleteMSDBRecord(registry, book.AccountNo);
}

Status ProcessCopiedBook(db::Connection &copy, db::Connection &registry, const QString &dbName,
                         const DataProcessing &processing)
{
    db::Transaction tx(copy);
    if (!tx.started())
        return tx.beginStatus();
    // Both dates are sent as the start of their day: an end date of 31 March arrives as the first
    // moment of that day, not its last.
    const auto ran = copy.callProcedure(
        QStringLiteral("CreateNewAccount"),
        {{QStringLiteral("BeginDatetime"), processing.beginDate.startOfDay()},
         {QStringLiteral("EndDatetime"), processing.endDate.startOfDay()},
         {QStringLiteral("DisCount"), processing.discount}});
    if (!ran)
        return Status::failure(ran.error());
    if (auto st = tx.commit(); !st)
        return st;
    // The mark goes over the other connection, outside the transaction, and only after the commit,
    // so a book whose processing failed is not marked. If the mark itself fails, the book stays
    // transformed and the caller gets the failure.
    const auto marked =
        registry.execute(QStringLiteral("UPDATE AccountInfo SET Statues = 1 WHERE lower(DBName) = lower(:DBName)"),
                         {{QStringLiteral("DBName"), dbName}});
    return Status::of(marked);
}

} // namespace tvx::frame
