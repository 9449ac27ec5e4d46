/*
 * Moves the program onto an account book: the options of its registry row go into the login
 * context, the connection goes to its catalog, and the organisation record is loaded through that
 * connection. The context is filled first and is not undone when a later step fails.
 */
#include "backoffice/frame/routines/session/LoginBook.h"

#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/desk/Organisation.h"
#include "backoffice/frame/routines/desk/OrganisationDefaults.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginServerSettings.h"
#include "platform/db/Connection.h"
#include "shared/routines/ProgramFolder.h"

namespace tvx::frame {

void GetAccountSet(const AccountBook &book, LoginContext &login)
{
    login.CurrentAccountNo = book.AccountNo;
    login.CurrentAccountName = book.AccountName;
    login.CurrentDBName = book.DBName;
    login.SqlPath = DataFolder();
    login.StorageCountType = book.StorageCountType;
    login.GetBillType = book.GetBillType;
    login.OrderNoLength = book.OrderNoLength;
    login.MinusStorage = book.MinusStorage;
    login.UnderCostSale = book.UnderCostSale;
    login.DayAlarm = book.DayAlarm;
    login.BirthAlarm = book.BirthAlarm;
    login.AlarmBeforeDay = book.AlarmBeforeDay;
    login.SGetPriceType = book.SGetPriceType;
    login.BuyPriceType = book.BuyPriceType;
    login.OrgDptNo = book.OrgDptNo;
    login.PrintPrivew = book.PrintPrivew;
    login.USeOA = book.USeOA;
    // HostedDBName is only read here, so it must be in the context before the call; when it is
    // set, the flag is true even if the row says false.
    login.PosFlag = book.PosFlag || !login.HostedDBName.isEmpty();
    const QString ini = ConfigServerIniPath();
    login.DefaultStoreNo = ReadDefaultParty(ini, DefaultPartyKind::Store);
    login.DefaultClientNo = ReadDefaultParty(ini, DefaultPartyKind::Client);
    login.DefaultSupplierNo = ReadDefaultParty(ini, DefaultPartyKind::Supplier);
}

Result<bool> SelectAccountBook(db::Connection &connection, db::Connection &registry, const AccountBook &book,
                               LoginContext &login)
{
    const ServerSettings server = ReadServerSettings(ConfigServerIniPath());
    GetAccountSet(book, login);
    // Remembered before OpenConnection, because the way back needs the parameters and the state
    // from before the attempt.
    const db::ConnectionParams previous = connection.params();
    const bool wasOpen = connection.isOpen();
    const auto opened = OpenConnection(connection, server.server, server.user, book.DBName, server.password, login);
    if (!opened || !*opened) {
        // Keeps two answers apart: false for a catalog that did not open, a failure for an error
        // that OpenConnection reported.
        const Result<bool> refused = opened ? Result<bool>(false) : Result<bool>::failure(opened.error());
        // The window stays on its list, which needs the connection to the server.
        if (!wasOpen)
            return refused;
        // If the way back fails too, the result is a failure even where the refusal alone would
        // have been false; an error from the opening is put in front of the new one.
        if (Status back = connection.reopen(previous); !back)
            return Result<bool>::failure(opened ? back.error() : opened.error() + QLatin1Char('\n') + back.error());
        return refused;
    }
    // From here on the connection stays on the new book, also when loading the organisation fails.
    if (auto st = LoadOrganisation(connection, registry, login); !st)
        return Result<bool>::failure(st.error());
    return true;
}

} // namespace tvx::frame
