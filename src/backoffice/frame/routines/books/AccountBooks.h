#pragma once

#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/books/BookBackup.h"
#include "platform/db/Result.h"
#include "shared/routines/MessageBoxes.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tvx::db {
class Connection;
class Server;
}

namespace tvx::frame {

struct LoginContext;

// Creating, copying, deleting and setting up account books. `registry` is a connection to
// the registry catalog of `server`.

// The field a refused name of a new book belongs to, with the message to show.
enum class NewBookField { AccountName, DBName };
struct NewBookNameProblem {
    NewBookField field;
    Message message;
    bool selectText = false;  // the window selects the refused text
};

// The checks of a new book's names (trimmed by the caller): both given, a database name
// that does not begin with "Demo" (in that case) or a digit and that is a valid catalog name,
// and neither name registered already; a catalog of that name on the server that the
// registry does not know counts as registered, so that no database is ever replaced.
// Nothing when the names pass.
Result<std::optional<NewBookNameProblem>> CheckAccount(db::Connection &registry, const db::Server &server,
                                                       const QString &accountName, const QString &dbName);

// What a new book is made from.
enum class NewBookData { Empty, Demo };

// The backup the data processing writes of the book it copies: New.dat in the program folder.
QString DataProcessingBackupFile();

// The file a new book is made from: the template backup Data/Tovex.dat or the demo book's
// Data/yszt.dat, or New.dat while the data processing runs (`runMode` 2); with
// `attachShippedFile` the first book file Data/*.MDF shipped with the program is taken in
// instead. Refused (an error box to the window) when a file is missing, or when the database
// name is that of the shipped book file.
Result<QString> NewBookSourceFile(NewBookData data, bool attachShippedFile, int runMode, const QString &dbName);

// Restores the backup (or takes the shipped book file in) as the new catalog `dbName` and
// registers it; restoring and registering are one step, so a book that cannot be registered
// is dropped again. An existing catalog is never replaced. Shows nothing.
Result<AccountBook> CreateAccountBook(db::Connection &registry, const db::Server &server, const QString &sourceFile,
                                      bool attachShippedFile, const QString &accountName, const QString &dbName,
                                      const ProgressStep &progress = {});

// True when a book other than `accountNo` is the point-of-sale book; at most one book is.
Result<bool> OtherPosBookExists(db::Connection &registry, int accountNo);

// Writes the options of a book (its registry row by AccountNo): cost method, bill numbering
// and length, the flags of the options page, the birthday days, the price rules with their
// coefficients and the point-of-sale flag. When the book is the one the program works on,
// its options go into the login context as well.
Status SaveAccountOptions(db::Connection &registry, const AccountBook &options, LoginContext &login);

// Deletes the registry row of a book.
Status DeleteMSDBRecord(db::Connection &registry, int accountNo);

// Drops the book's catalog and then its registry row; the row goes only once the catalog is
// gone. Refused while others use the book.
Status DropAccountBook(const db::Server &server, db::Connection &registry, const AccountBook &book);

// The period and discount of the data processing.
struct DataProcessing {
    QDate beginDate;
    QDate endDate;
    double discount = 0.8;
};

// The transformation of a copied book (`copy`, its catalog `dbName`) by the data processing:
// the book's CreateNewAccount with the period and discount, in one transaction, then the
// book's registry row marked as produced by the data processing (Statues 1). No other book
// is changed or hidden.
Status ProcessCopiedBook(db::Connection &copy, db::Connection &registry, const QString &dbName,
                         const DataProcessing &processing);

} // namespace tvx::frame
