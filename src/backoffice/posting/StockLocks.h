#pragma once

#include "platform/db/Result.h"

#include <QStringList>

namespace tvx::db {
class Connection;
class DataSet;
}

namespace tvx::posting {

// Every posting first locks the goods rows it moves, in ascending goods number, and only
// then touches their stock, colour/size stock, cost price and order rows. Postings of the
// same goods therefore queue one behind the other and never deadlock. On SQLite the writer's
// transaction already holds the whole database.
Status lockGoods(db::Connection &connection, QStringList goodsNos);
// The same for the goods of a bill's lines (their GoodsNo column).
Status lockLineGoods(db::Connection &connection, const db::DataSet &lines);

// Refuses a posting routine called outside the caller's transaction.
Status requireTransaction(const db::Connection &connection, const QString &routine);

} // namespace tvx::posting
