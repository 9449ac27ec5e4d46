#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QDate>

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// UpdateLastBuyPrice: the goods of every line of `lines` remember `buyDate` and the line's
// Price as their last purchase.
Status updateLastBuyPrice(db::Connection &connection, const db::DataSet &lines, const QDate &buyDate);

} // namespace tvx::posting
