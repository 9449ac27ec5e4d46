#pragma once

#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "platform/db/Result.h"
#include "shared/routines/MessageBoxes.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;
struct ServerSettings;

// One row of the registry of account books (table AccountInfo of the registry catalog).
// Options left empty read as 0 or false, except the two price coefficients, which count
// as 1.
struct AccountBook {
    int AccountNo = 0;
    QString AccountName;
    QString DBName;
    QString SqlPath;
    int VersionFlag = 0;
    int StorageCountType = 0;
    int GetBillType = 0;
    int OrderNoLength = 0;
    bool MinusStorage = false;
    bool UnderCostSale = false;
    bool PrintPrivew = false;
    bool USeOA = false;
    bool DayAlarm = false;
    bool BirthAlarm = false;
    int AlarmBeforeDay = 0;
    int SGetPriceType = 0;
    int BuyPriceType = 0;
    double CPriceX = 1.0;
    double CPriceY = 1.0;
    QString OrgDptNo;
    bool PosFlag = false;
    bool HideFlag = false;
    int Statues = 0;
};

// The registry lives in its own catalog of the server (db::registryCatalog; tests name
// another); the program's connection is on an account book most of the time, so registry
// work goes through a connection of its own.
Result<std::unique_ptr<db::Connection>> ConnectAccountRegistry(const db::Connection &onSameServer,
                                                               const QString &catalog);

// Opens the connection on the registry catalog of the server named in `server`, creating
// the catalog when the server has none yet (a new data folder or PostgreSQL instance). Not
// opened, with the server's reason, when the server does not answer or the catalog cannot be
// made; a failure when a hosted
// name could not be resolved (see OpenConnection).
Result<ConnectOutcome> OpenAccountRegistry(db::Connection &connection, const ServerSettings &server,
                                           const QString &catalog, LoginContext &login);

// Creates the registry table from the script file when the catalog of `registry` has none.
// Nothing when the table is there; else the script's message of why it could not be made.
[[nodiscard]] std::optional<Message> EnsureAccountRegistry(db::Connection &registry, const QString &scriptFile);

// The books this program lists: of its edition, not hidden, and when `hostedDBName` is not
// empty only the book of that database. Ordered by AccountNo.
Result<QList<AccountBook>> ReadVisibleAccountBooks(db::Connection &registry, const QString &hostedDBName);

// The registry row of one book, of whatever edition and hidden or not; none when no row has
// that number, or that database name (compared without regard to letter case).
Result<std::optional<AccountBook>> ReadAccountBook(db::Connection &registry, int accountNo);
Result<std::optional<AccountBook>> ReadAccountBookOfDatabase(db::Connection &registry, const QString &dbName);

// Hides one book from the list, or shows every book again.
Status HideAccountBook(db::Connection &registry, int accountNo);
Status ShowAllAccountBooks(db::Connection &registry);

// Writes the organisation code of a book into its row; a failure when no row has that number.
Status SetAccountOrgDptNo(db::Connection &registry, int accountNo, const QString &orgDptNo);

// Registers a book of this edition, in one transaction: the next AccountNo, BirthAlarm on,
// office messages off, and the point-of-sale flag when no other book has it. Refuses an
// empty account name and a database name that is not valid; names already registered are
// refused by the registry's unique indexes.
Result<AccountBook> RegisterAccountBook(db::Connection &registry, const QString &accountName, const QString &dbName,
                                        const QString &sqlPath);

} // namespace tvx::frame
