#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QStringList>

namespace tvx::db {
class Connection;
}

namespace tvx::frontdesk {

// What a receipt line shows, stored as the chosen text; the desk compares it as such.
QStringList PrintContents();
// The flag columns of the desk options (1 ticked, 0 cleared).
QStringList PosOptionFlags();

// The one row of the desk options (QTSysSet), or a new row to be saved when the book has
// none; a new row shows the first print content.
Result<db::DataSet> OpenPosOptions(db::Connection &connection);

// Writes the row opened by OpenPosOptions; unset flags are stored as 0. The table keeps one
// row: a book that has one is changed, never given a second.
Status SavePosOptions(db::Connection &connection, db::DataSet &options);

} // namespace tvx::frontdesk
