#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::bills {

enum class BrowseStep { First, Prior, Next, Last };

// The number of the bill a browse step leads to from `current`, in number order; empty when
// there is none that way (the window then stays where it is).
Result<QString> BrowseBillNo(db::Connection &connection, const QString &headerTable, const QString &current,
                             BrowseStep step);

} // namespace tvx::bills
