#pragma once

#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::reports {

// The defaults of the mobile clients, the one row of MB_SysSet. The chart columns hold "1"
// or "0".
struct MobileSettings {
    int addGoodsCount = 0;
    int rptLines = 0;
    bool chart3D = false;
    bool chartQuantityTotal = false;
    bool chartBar = false;
    bool chartMonth = false;

    bool operator==(const MobileSettings &) const = default;
};

// The first row; the defaults above when the table is empty.
Result<MobileSettings> ReadMobileSettings(db::Connection &connection);
// Replaces the row, or inserts it into an empty table, in one transaction.
Status SaveMobileSettings(db::Connection &connection, const MobileSettings &settings);

} // namespace tvx::reports
