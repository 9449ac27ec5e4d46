#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::pos {

// A notice of the back office on the main window: its subject, and its number for opening it.
struct PosNotice {
    QString subject;
    QString afficheNo;
};

// The notices of the last 15 days by the central book's clock, as the book returns them.
Result<QList<PosNotice>> ReadRecentNotices(db::Connection &central);

} // namespace tvx::pos
