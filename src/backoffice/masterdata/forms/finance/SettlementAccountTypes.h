#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// The account subject whose children are the types a settlement account may have.
inline constexpr const char *CashAndBankSubjectName = "货币资金";

// The types a settlement account may have (TypeNo, TypeName), in code order: the account
// subjects directly below CashAndBankSubjectName.
Result<db::DataSet> SettlementAccountTypes(db::Connection &connection);

} // namespace tvx::masterdata
