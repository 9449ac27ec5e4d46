/*
 * Connects bill code to the payable and receivable procedures. Registration binds the procedure
 * name of each trade side to its C++ function, and UpdatePartyPay later calls that name with the
 * flags packed as parameters. Both take the name from tradeTables, so the registered and the
 * called name stay the same. Registration has to happen before the first call.
 */
#include "backoffice/posting/PaymentPostings.h"

#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/posting/StockLocks.h"
#include "backoffice/posting/PaymentProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace tvx::posting {

void registerPaymentPostings()
{
    db::ProcedureRegistry &registry = db::ProcedureRegistry::instance();
    constexpr auto inCaller = db::ProcedureScope::CallerTransaction;
    registry.add(tradeTables(TradeSide::Purchase).payProcedure, &updateJHPay, inCaller);
    registry.add(tradeTables(TradeSide::Sales).payProcedure, &updateXSPay, inCaller);
}

Status UpdatePartyPay(db::Connection &connection, const frame::LoginContext &login, TradeSide side,
                      const PayPosting &posting)
{
    const TradeTables &t = tradeTables(side);
    if (Status st = requireTransaction(connection, t.payProcedure); !st)
        return st;
    db::Params params{{QStringLiteral("@OrderNo"), posting.billNo},
                      {QStringLiteral("@intType"), posting.intType},
                      {QStringLiteral("@IsQingKuan"), posting.isQingKuan},
                      {QStringLiteral("@CheckMan"), posting.checkMan},
                      {QStringLiteral("@IsUnCheck"), posting.isUnCheck},
                      {QStringLiteral("@blnAddFlag"), posting.blnAddFlag},
                      {QStringLiteral("@blnGetJHPay"), posting.blnGetJHPay}};
    // Only this combination creates a payment bill: a stock bill, settled at once, being audited.
    // An un-audit finds the existing payment bill through the link stored on the stock bill, so
    // drawing a number for it would leave a gap in the series.
    if (posting.intType == 0 && posting.isQingKuan == 1 && posting.isUnCheck == 0) {
        const auto payBillNo = frame::GetNextBillNo(connection, login, t.payBill, true);
        if (!payBillNo)
            return Status::failure(payBillNo.error());
        params.set(QStringLiteral("@PayBillNo"), *payBillNo);
    }
    // Callers learn only success or the error; the procedure's output parameters are not passed
    // on.
    return Status::of(connection.callProcedure(t.payProcedure, params));
}

Status UpdateJHPay(db::Connection &connection, const frame::LoginContext &login, const PayPosting &posting)
{
    return UpdatePartyPay(connection, login, TradeSide::Purchase, posting);
}

Status UpdateXSPay(db::Connection &connection, const frame::LoginContext &login, const PayPosting &posting)
{
    return UpdatePartyPay(connection, login, TradeSide::Sales, posting);
}

} // namespace tvx::posting
