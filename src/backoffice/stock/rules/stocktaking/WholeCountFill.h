#pragma once

#include "platform/db/Result.h"

#include <QString>

#include <functional>

namespace tvx::bills {
class BillDocument;
}

namespace tvx::stock {

// "Begin Check": the whole-warehouse bill shown is stored with one line per stock row of its
// warehouse (book = the stock now, with the goods' colour/size stock rows, counted 0, cost
// price of the goods) in place of any lines it had, in one transaction; a new bill takes its
// number. The rows are written by the database in slices of goods; after each `progress`
// hears how many goods of how many are in, and false from it calls the fill off with nothing
// written. Then the bill is opened again.
Status BeginWholeCheck(bills::BillDocument &bill, const std::function<bool(int done, int total)> &progress);
// The writing alone: the stored bill's number.
Result<QString> WriteWholeCheck(bills::BillDocument &bill, const std::function<bool(int done, int total)> &progress);

inline const char *const NoWholeCountStoreText = "盘点仓库不能为空！";

} // namespace tvx::stock
