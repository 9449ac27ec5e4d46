#pragma once

#include "platform/db/DataSet.h"

#include <QList>
#include <QSqlQuery>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace tvx::bench {

// A row for DataSet::appendLoadedRow with the named values and nulls elsewhere.
inline QList<QVariant> rowOf(const db::DataSet &rows, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QList<QVariant> row(rows.fieldCount());
    for (const auto &[field, value] : values)
        row[rows.fieldIndex(QString::fromLatin1(field))] = value;
    return row;
}

// Runs a statement prepared once with its positional values bound: the raw baselines' step.
inline bool runBound(QSqlQuery &q, const QList<QVariant> &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    return q.exec();
}

} // namespace tvx::bench
