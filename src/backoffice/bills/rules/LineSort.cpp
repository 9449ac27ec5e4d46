/*
 * Turns a comma-separated sort text into the data set's sort keys, kept in the order written.
 */
#include "backoffice/bills/rules/LineSort.h"

#include <QStringList>

namespace tvx::bills {

QList<db::DataSet::SortKey> LineSortKeys(const QString &sortText)
{
    QList<db::DataSet::SortKey> keys;
    for (const QString &part : sortText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        // Only a second word DESC, in either case, reverses the order: "Amount desc" is
        // descending, "Amount" and "Amount ASC" are ascending.
        const bool descending = words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        keys.append({words[0], descending ? Qt::DescendingOrder : Qt::AscendingOrder});
    }
    return keys;
}

} // namespace tvx::bills
