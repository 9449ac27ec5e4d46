#pragma once

#include "platform/db/DataSet.h"

#include <QList>
#include <QString>

namespace tvx::bills {

// The sort a print template asks of a bill's lines ("StortStr"), as templates write it:
// column names separated by commas, each optionally followed by ASC or DESC
// ("GoodsCode, Amount DESC"). Empty parts are skipped; an empty text gives no keys.
QList<db::DataSet::SortKey> LineSortKeys(const QString &sortText);

} // namespace tvx::bills
