#pragma once

#include "backoffice/masterdata/rules/RecordChecks.h"
#include "platform/db/DataSet.h"

#include <optional>

namespace tvx::frontdesk {

using masterdata::RecordRefusal;

// The checks of the front-desk editors' saves, in their order, on the current row of the
// record; the first failure is told and its field gets the focus.

std::optional<RecordRefusal> CheckShop(const db::DataSet &record);
std::optional<RecordRefusal> CheckShopTem(const db::DataSet &record);
// `passwordGiven`: a password was typed now or the cashier has one stored.
std::optional<RecordRefusal> CheckCashier(const db::DataSet &record, bool passwordGiven);
std::optional<RecordRefusal> CheckCard(const db::DataSet &record);
std::optional<RecordRefusal> CheckCardDiscount(const db::DataSet &record);
std::optional<RecordRefusal> CheckCardTopUp(const db::DataSet &record);
std::optional<RecordRefusal> CheckVoucher(const db::DataSet &record);

} // namespace tvx::frontdesk
