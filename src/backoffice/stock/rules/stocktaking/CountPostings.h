#pragma once

#include "backoffice/bills/rules/BillKind.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "platform/db/Result.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::stock {

// A partial count leaves the goods the bill does not list alone; a complete count first adds
// them, counted 0, so that the same posting resets their stock.
enum class CountMethod { Partial, Complete };

// What an audit of a count asks the operator before it begins: the count method (nothing:
// called off), and whether to post although the stock of the named goods moved since their
// book quantity was taken (false: called off).
struct CountQuestions {
    std::function<std::optional<CountMethod>()> method;
    std::function<bool(const QStringList &goodsNames)> postMovedStock;
};

// The goods of the stored count whose stock in `storeNo` is no longer the book quantity the
// count took, by name.
Result<QStringList> GoodsMovedSinceCount(db::Connection &connection, const bills::BillKind &kind, const QString &orderNo,
                                         const QString &storeNo);

// The audit posts every stored difference into stock (after the uncounted goods of a complete
// count were added); un-audit takes the differences back out.
bills::PostingHooks CountBillPostings(CountQuestions ask);

// The whole-warehouse count: the audit totals its audited count-input bills (P_CheckAll, in
// the audit's transaction), posts the differences and stamps the end of the count; un-audit
// takes the differences back and clears the end.
bills::PostingHooks WholeCountPostings(std::function<bool(const QStringList &goodsNames)> postMovedStock);

// P_CheckAll on the caller's transaction (its own when there is none); a result other than
// success is the refusal's text.
Status TotalCounts(db::Connection &connection, const QString &orderNo, const QString &storeNo);

inline const char *const NoCountInputText =
    "No stock-taking data record of this bill was found, please input the stock-taking data first(In Input Quantity "
    "Bill( second method)).";
inline const char *const OpenCountInputText =
    "Some bill in this Input Quantity Bill( second method)  haven't  been audited,please get audited firstly.！";

} // namespace tvx::stock
