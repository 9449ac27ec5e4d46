#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// P_UpdateCKStock: posts every line and colour/size row of a saved bill. Inputs OrderNo,
// InOutFlag (0 in, 1 out), NegInFlag (1 refuse negative stock), ChangCPrice (1 move the cost
// price: with Price, with CKPrice for opening stock), JXFlag (0 purchase receipt, 1 purchase
// return, 2 sale, 3 sales return, 4 any other movement, 12 out of OutStoreNo, 13 into
// InStoreNo), TableName (the bill's header table; lines in TableName+"Detail", colour/size
// rows in TableName+"DetailCS"), IsUnCheck (0 audit, 1 un-audit, 4 neither), CheckMan.
//
// For JXFlag 0-3 the lines' RelatedOrderNo/OrderSerialNo move the order's progress: on in
// the bill's natural direction (in for 0 and 3, out for 1 and 2), back in the other one.
// IsUnCheck 0 stamps the bill audited (CheckMan, the server's time) and 1 clears the stamp;
// that two operators cannot post one bill twice is the bill's state change's (a conditional
// update of CheckFlag before the posting).
//
// A refusal of negative stock fails the call with the refusal text, so nothing of the bill
// can be committed. Outputs: ReturnMsg 0, ReturnQty (the last goods' stock), GoodsName.
Result<db::Params> updateCKStockProcedure(db::Connection &connection, const db::Params &params);

// UpdateCKStock of the bill windows: the call above with NegInFlag taken from the account
// option "allow minus stock".
struct StockBillCall {
    QString billNo;
    QString tableName;
    int inOutFlag = 0;
    int changeCostPrice = 0;
    int jxFlag = 0;
    int isUnCheck = 4;
    QString checkMan;
};
Status updateCKStock(db::Connection &connection, const StockBillCall &call, bool minusStorage);

} // namespace tvx::posting
