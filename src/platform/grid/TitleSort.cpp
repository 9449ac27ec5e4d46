/*
 * Works out new sort keys from a title click, leaving the given list untouched and matching fields
 * without regard to letter case.
 */
#include "platform/grid/TitleSort.h"

#include <algorithm>

namespace tvx::grid {

namespace {

Qt::SortOrder reversed(Qt::SortOrder order)
{
    return order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}

} // namespace

QList<db::DataSet::SortKey> sortAfterTitleClick(const QList<db::DataSet::SortKey> &keys, const QString &field,
                                                bool addLevel)
{
    const auto it = std::find_if(keys.begin(), keys.end(), [&field](const db::DataSet::SortKey &k) {
        return k.field.compare(field, Qt::CaseInsensitive) == 0;
    });
    const bool marked = it != keys.end();
    // With keys A ascending and B descending, a plain click on B gives B ascending alone; with a
    // level added, A stays first.
    if (!addLevel)
        return {{field, marked ? reversed(it->order) : Qt::AscendingOrder}};
    QList<db::DataSet::SortKey> next = keys;
    // The iterator belongs to `keys`, so its offset is used to reach the same entry in the copy.
    if (marked)
        next[it - keys.begin()].order = reversed(it->order);
    else
        next.append({field, Qt::AscendingOrder});
    return next;
}

} // namespace tvx::grid
