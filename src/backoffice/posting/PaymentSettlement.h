#pragma once

#include "backoffice/posting/TradeSide.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// A stock bill settled at once (CollateType 1) is paid by a payment (purchase) or receipt
// (sales) bill generated with its audit: an audited bill of pay type 1 whose one line pays the
// stock bill in full, linked both ways (its BillOrderNo, the stock bill's JHPayOrderNo or
// XSReceiveOrderNo), the stock bill's PayAmount raised by its Amount and the settlement account
// moved. The stock bill's own payable or receivable nets to nothing and is left alone. Both run
// inside the caller's transaction; the rows are written in the order stock bill, payment,
// account.

// `stockBill` is the stored header row; `positive` false gives a negative payment (a return
// brings the money back); payBillNo is the number taken for the payment.
Status SettleStockBillAtOnce(db::Connection &connection, TradeSide side, const db::DataSet &stockBill,
                             const QString &payBillNo, bool positive, const QString &checkMan);

// Undoes exactly that: the account gets back the payment's stored amount, PayAmount falls by the
// bill's Amount, the link is cleared and the payment bill deleted. A missing payment, one that
// was not generated with this bill, or one that has been reversed, is a failure.
Status UndoStockBillSettlement(db::Connection &connection, TradeSide side, const db::DataSet &stockBill);

// True when the stock bill has been paid by anything but its own settlement at once: a payment
// line of another payment bill names it, or its paid and adjusted amounts go beyond that
// settlement. Un-audits are refused then; the bill's own settlement never refuses them.
Result<bool> IsPaidBesidesOwnSettlement(const db::Connection &connection, TradeSide side, const QString &billNo);

} // namespace tvx::posting
