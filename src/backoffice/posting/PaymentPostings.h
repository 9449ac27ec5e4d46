#pragma once

#include "backoffice/posting/TradeSide.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::posting {

// Registers P_UpdateJHPay and P_UpdateXSPay with the procedure registry.
void registerPaymentPostings();

// One call of the payable (purchase) or receivable (sales) procedure, with its flags as the
// bills pass them (see PaymentProcedures.h).
struct PayPosting {
    QString billNo;
    int intType = 0;
    int isQingKuan = 0;
    int isUnCheck = 0;
    int blnAddFlag = 1;
    int blnGetJHPay = 0;
    QString checkMan;
};

// Runs the side's procedure inside the caller's transaction (refused outside one). The audit of
// a stock bill settled at once first takes the number of its payment bill from the book's
// series, inside the same transaction, so a rollback gives the number back.
Status UpdateJHPay(db::Connection &connection, const frame::LoginContext &login, const PayPosting &posting);
Status UpdateXSPay(db::Connection &connection, const frame::LoginContext &login, const PayPosting &posting);
Status UpdatePartyPay(db::Connection &connection, const frame::LoginContext &login, TradeSide side,
                      const PayPosting &posting);

} // namespace tvx::posting
