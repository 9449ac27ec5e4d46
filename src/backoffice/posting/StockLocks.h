#pragma once

#include "platform/db/Result.h"

#include <QStringList>

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

// Every posting first locks the goods rows it moves, in ascending goods number, and only
// then touches their stock, colour/size stock, cost price and order rows. Postings of the
// same goods therefore queue one behind the other and never deadlock. On SQLite the writer's
// transaction already holds the whole database.
Status lockGoods(db::Connection &connection, QStringList goodsNos);

// Refuses a posting routine called outside the caller's transaction.
Status requireTransaction(const db::Connection &connection, const QString &routine);

} // namespace tvx::posting
