/*
 * Keeps the list of account books in the AccountInfo table and turns its rows into AccountBook
 * values. A caller gets a connection on the registry catalog from ConnectAccountRegistry or
 * OpenAccountRegistry, has EnsureAccountRegistry look for the table, and then reads or changes
 * rows over that connection. Reads share one column list and one row reader, so they yield equally
 * complete books. Changes are single statements, except registration, which reads the highest
 * number and the point-of-sale state and inserts the row in one transaction.
 */
#include "backoffice/frame/routines/books/AccountRegistry.h"

#include "backoffice/frame/routines/books/BookBackup.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/books/SqlScript.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginServerSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "platform/db/ServerPartFile.h"
#include "shared/routines/ProgramFolder.h"
#include "shared/routines/RowWriting.h"

#include <QFileInfo>

namespace tvx::frame {

namespace {

// Both SELECTs are built from this list, and bookAt reads the columns by name, so a field added
// there needs its column here too.
const QString BookColumns = QStringLiteral(
    "AccountNo, AccountName, DBName, SqlPath, VersionFlag, StorageCountType, GetBillType, OrderNoLength, "
    "MinusStorage, UnderCostSale, PrintPrivew, USeOA, DayAlarm, BirthAlarm, AlarmBeforeDay, SGetPriceType, "
    "BuyPriceType, CPriceX, CPriceY, OrgDptNo, PosFlag, HideFlag, Statues");

bool flag(const db::DataSet &rows, int row, const QString &field) { return rows.value(row, field).toInt() != 0; }

int number(const db::DataSet &rows, int row, const QString &field) { return rows.value(row, field).toInt(); }

// Only an empty column becomes 1.0: a stored 0.85 stays 0.85 and a stored 0 stays 0, whereas
// number() and flag() read an empty column as 0 and false.
double coefficient(const db::DataSet &rows, int row, const QString &field)
{
    const QVariant v = rows.value(row, field);
    return v.isNull() ? 1.0 : v.toDouble();
}

AccountBook bookAt(const db::DataSet &rows, int row)
{
    AccountBook b;
    b.AccountNo = number(rows, row, QStringLiteral("AccountNo"));
    b.AccountName = rows.value(row, QStringLiteral("AccountName")).toString();
    b.DBName = rows.value(row, QStringLiteral("DBName")).toString();
    b.SqlPath = rows.value(row, QStringLiteral("SqlPath")).toString();
    b.VersionFlag = number(rows, row, QStringLiteral("VersionFlag"));
    b.StorageCountType = number(rows, row, QStringLiteral("StorageCountType"));
    b.GetBillType = number(rows, row, QStringLiteral("GetBillType"));
    b.OrderNoLength = number(rows, row, QStringLiteral("OrderNoLength"));
    b.MinusStorage = flag(rows, row, QStringLiteral("MinusStorage"));
    b.UnderCostSale = flag(rows, row, QStringLiteral("UnderCostSale"));
    b.PrintPrivew = flag(rows, row, QStringLiteral("PrintPrivew"));
    b.USeOA = flag(rows, row, QStringLiteral("USeOA"));
    b.DayAlarm = flag(rows, row, QStringLiteral("DayAlarm"));
    b.BirthAlarm = flag(rows, row, QStringLiteral("BirthAlarm"));
    b.AlarmBeforeDay = number(rows, row, QStringLiteral("AlarmBeforeDay"));
    b.SGetPriceType = number(rows, row, QStringLiteral("SGetPriceType"));
    b.BuyPriceType = number(rows, row, QStringLiteral("BuyPriceType"));
    b.CPriceX = coefficient(rows, row, QStringLiteral("CPriceX"));
    b.CPriceY = coefficient(rows, row, QStringLiteral("CPriceY"));
    b.OrgDptNo = rows.value(row, QStringLiteral("OrgDptNo")).toString();
    b.PosFlag = flag(rows, row, QStringLiteral("PosFlag"));
    b.HideFlag = flag(rows, row, QStringLiteral("HideFlag"));
    b.Statues = number(rows, row, QStringLiteral("Statues"));
    return b;
}

// The condition is pasted into the statement, so callers pass fixed text and hand their values
// over in params. Only the first row is used and no order is set, so the condition should match
// one book at most.
Result<std::optional<AccountBook>> readOneBook(db::Connection &registry, const QString &where, const db::Params &params)
{
    using R = Result<std::optional<AccountBook>>;
    const auto rows = registry.query(QStringLiteral("SELECT ") + BookColumns + QStringLiteral(" FROM AccountInfo WHERE ")
                                         + where,
                                     params);
    if (!rows)
        return R::failure(rows.error());
    if (rows->isEmpty())
        return R(std::nullopt);
    return R(bookAt(*rows, 0));
}

// Passes on no row count; a caller that must know whether a row was hit uses execute directly, as
// SetAccountOrgDptNo does.
Status run(db::Connection &registry, const QString &sql, const db::Params &params = {})
{
    return Status::of(registry.execute(sql, params));
}

// Backups and restores that were killed halfway left their part files where they write.
Status removeLeftOverParts(const db::Server &server)
{
    QStringList folders{DefaultBackupFolder(server)};
    if (server.kind() == db::ServerKind::Sqlite)
        folders << server.params().dataFolder;
    // A folder that does not exist yet, as on a first start, is skipped; the first folder that
    // cannot be cleaned ends the loop with its failure.
    for (const QString &folder : folders)
        if (QFileInfo(folder).isDir())
            if (auto st = db::PartFile::removeStaleIn(folder); !st)
                return st;
    return {};
}

} // namespace

Result<std::unique_ptr<db::Connection>> ConnectAccountRegistry(const db::Connection &onSameServer,
                                                               const QString &catalog)
{
    // The server is worked out from the connection already open, so both reach the same one. The
    // new connection belongs to the caller.
    return db::Server(ServerOfConnection(onSameServer)).connect(catalog);
}

Result<ConnectOutcome> OpenAccountRegistry(db::Connection &connection, const ServerSettings &server,
                                           const QString &catalog, LoginContext &login)
{
    // Called before and after the catalog is created, so that both attempts use the same server,
    // user and login context.
    const auto open = [&] {
        return OpenConnection(connection, server.server, server.user, catalog, server.password, login);
    };
    const db::Server target(
        db::ServerParams::fromServerName(server.server, GetSqlDataRoot(), server.user, server.password));
    if (auto st = removeLeftOverParts(target); !st)
        return Result<ConnectOutcome>::failure(st.error());
    const auto opened = open();
    // Three results are told apart: a failure and an opened connection both return at once, and
    // only a plain refusal goes on to ask whether the catalog is missing.
    if (!opened || *opened)
        return opened;
    // A server that does not answer cannot tell whether the catalog exists: its refusal says why.
    const auto exists = target.exists(catalog);
    // An existing catalog means that the refusal had another reason, which is returned unchanged
    // and without trying to create anything.
    if (!exists || *exists)
        return opened;
    ignoreResult(target.create(catalog), "another program may create it at the same moment; the open below "
                                         "reports a catalog that is still missing");
    return open();
}

std::optional<Message> EnsureAccountRegistry(db::Connection &registry, const QString &scriptFile)
{
    const auto exists = CatalogObjectExists(registry, {}, QStringLiteral("ACCountInfo"));
    // Only a lookup that succeeds and finds the table ends here; one that fails goes on to the
    // script just as a missing table does.
    if (exists && *exists)
        return std::nullopt;
    return RunSqlScriptFile(registry, scriptFile);
}

Result<QList<AccountBook>> ReadVisibleAccountBooks(db::Connection &registry, const QString &hostedDBName)
{
    // COALESCE keeps books whose HideFlag was left empty in the list; registration does not write
    // that column.
    QString sql = QStringLiteral("SELECT ") + BookColumns
        + QStringLiteral(" FROM AccountInfo WHERE VersionFlag = :VersionFlag AND COALESCE(HideFlag, 0) = 0");
    db::Params params{{QStringLiteral("VersionFlag"), ProgramEditionNo}};
    if (!hostedDBName.isEmpty()) {
        // The registry keeps names as typed; they are unique without regard to case.
        sql += QStringLiteral(" AND lower(DBName) = lower(:DBName)");
        params.set(QStringLiteral("DBName"), hostedDBName);
    }
    // The sort is added last because the database condition above still extends the WHERE clause.
    sql += QStringLiteral(" ORDER BY AccountNo");
    const auto rows = registry.query(sql, params);
    if (!rows)
        return Result<QList<AccountBook>>::failure(rows.error());
    QList<AccountBook> books;
    for (int row = 0; row < rows->rowCount(); ++row)
        books.append(bookAt(*rows, row));
    return books;
}

Result<std::optional<AccountBook>> ReadAccountBook(db::Connection &registry, int accountNo)
{
    return readOneBook(registry, QStringLiteral("AccountNo = :AccountNo"), {{QStringLiteral("AccountNo"), accountNo}});
}

Result<std::optional<AccountBook>> ReadAccountBookOfDatabase(db::Connection &registry, const QString &dbName)
{
    // The registry keeps names as typed; they are unique without regard to case.
    return readOneBook(registry, QStringLiteral("lower(DBName) = lower(:DBName)"), {{QStringLiteral("DBName"), dbName}});
}

Status HideAccountBook(db::Connection &registry, int accountNo)
{
    // An unknown number changes no row and is not reported, unlike in SetAccountOrgDptNo.
    return run(registry, QStringLiteral("UPDATE AccountInfo SET HideFlag = 1 WHERE AccountNo = :AccountNo"),
               {{QStringLiteral("AccountNo"), accountNo}});
}

Status ShowAllAccountBooks(db::Connection &registry)
{
    // There is no WHERE, so books of other editions lose their hidden mark as well.
    return run(registry, QStringLiteral("UPDATE AccountInfo SET HideFlag = 0"));
}

Status SetAccountOrgDptNo(db::Connection &registry, int accountNo, const QString &orgDptNo)
{
    const auto updated =
        registry.execute(QStringLiteral("UPDATE AccountInfo SET OrgDptNo = :OrgDptNo WHERE AccountNo = :AccountNo"),
                         {{QStringLiteral("OrgDptNo"), orgDptNo}, {QStringLiteral("AccountNo"), accountNo}});
    if (!updated)
        return Status::failure(updated.error());
    if (*updated != 1)
        return Status::failure(QStringLiteral("The account book %1 is not registered.").arg(accountNo));
    return {};
}

Result<AccountBook> RegisterAccountBook(db::Connection &registry, const QString &accountName, const QString &dbName,
                                        const QString &sqlPath)
{
    using R = Result<AccountBook>;
    // Trimming serves only this test; the name is stored with its spaces as given.
    if (accountName.trimmed().isEmpty())
        return R::failure(QStringLiteral("The account-book name is empty."));
    if (!db::isValidDatabaseName(dbName))
        return R::failure(QStringLiteral("\"%1\" is not a valid database name.").arg(dbName));
    // The number, the point-of-sale state and the insert belong together, so the reads come after
    // the transaction has started and every failure below returns without a successful commit.
    db::Transaction tx(registry);
    if (!tx.started())
        return R::failure(tx.beginStatus().error());
    const auto last = GetTableMax(registry, QStringLiteral("AccountInfo"), QStringLiteral("AccountNo"));
    if (!last)
        return R::failure(last.error());
    const auto posBook = registry.scalar(
        QStringLiteral("SELECT AccountNo FROM AccountInfo WHERE COALESCE(PosFlag, 0) = 1 LIMIT 1"));
    if (!posBook)
        return R::failure(posBook.error());
    AccountBook book;
    // With 7 as the highest number in the table, the new book gets 8. No filter is passed to the
    // maximum, so numbers of hidden books and other editions count too.
    book.AccountNo = static_cast<int>(*last) + 1;
    book.AccountName = accountName;
    book.DBName = dbName;
    book.SqlPath = sqlPath;
    book.VersionFlag = ProgramEditionNo;
    // Has to agree with the literal 1 in the INSERT, because the returned book is built here and
    // not read back. The literal 0 for USeOA matches the struct's default in the same way.
    book.BirthAlarm = true;
    // A null scalar means that no book holds the flag: the first book registered becomes the
    // point-of-sale book, and later ones get 0 for as long as some book holds it.
    book.PosFlag = posBook->isNull();
    const auto inserted = registry.execute(
        QStringLiteral("INSERT INTO AccountInfo (AccountNo, AccountName, DBName, SqlPath, VersionFlag, BirthAlarm, "
                       "PosFlag, USeOA) VALUES (:AccountNo, :AccountName, :DBName, :SqlPath, :VersionFlag, 1, "
                       ":PosFlag, 0)"),
        {{QStringLiteral("AccountNo"), book.AccountNo},
         {QStringLiteral("AccountName"), book.AccountName},
         {QStringLiteral("DBName"), book.DBName},
         {QStringLiteral("SqlPath"), book.SqlPath},
         {QStringLiteral("VersionFlag"), book.VersionFlag},
         {QStringLiteral("PosFlag"), book.PosFlag ? 1 : 0}});
    if (!inserted)
        return R::failure(inserted.error());
    if (auto st = tx.commit(); !st)
        return R::failure(st.error());
    return book;
}

} // namespace tvx::frame
