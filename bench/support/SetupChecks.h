#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QSqlQuery>
#include <QVariant>

namespace tvx::bench {

// A benchmark's fixture cannot go on without its rows: a failed step ends the program.
inline void check(const Status &s)
{
    if (!s)
        qFatal("%s", qPrintable(s.error()));
}

template <typename T>
void check(const Result<T> &r)
{
    if (!r)
        qFatal("%s", qPrintable(r.error()));
}

// Runs a raw baseline's prepared statement with its positional values.
inline bool run(QSqlQuery &q, const QList<QVariant> &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    return q.exec();
}

} // namespace tvx::bench
