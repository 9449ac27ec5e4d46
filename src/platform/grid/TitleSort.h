#pragma once

#include "platform/db/DataSet.h"

#include <QList>
#include <QString>

namespace tvx::grid {

// The sort keys after a click on the title of `field`. A plain click sorts by that field
// alone, ascending, or the other way round when it was already a sort key; a click that
// adds a level (Ctrl held) appends the field ascending, or turns round its order when it
// is a key already, the other keys keeping their places.
QList<db::DataSet::SortKey> sortAfterTitleClick(const QList<db::DataSet::SortKey> &keys, const QString &field,
                                                bool addLevel);

} // namespace tvx::grid
