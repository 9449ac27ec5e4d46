#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/SqlText.h"

#include <QList>
#include <QSqlQuery>

namespace tvx::bench {

// The baseline of the insert benchmarks: `statement` prepared once through Qt and run per row
// with the values bound straight from the data set's columns, all in one transaction.
inline Status InsertRowsRaw(db::Connection &connection, const db::PositionalStatement &statement,
                            const db::DataSet &rows)
{
    QList<int> columns;
    for (const QString &name : statement.names)
        columns << rows.fieldIndex(name);
    db::Transaction tx(connection);
    {
        QSqlQuery q(connection.database());
        q.prepare(statement.sql);
        for (int row = 0; row < rows.rowCount(); ++row) {
            for (int i = 0; i < columns.size(); ++i)
                q.bindValue(i, rows.valueAt(row, columns[i]));
            if (!q.exec())
                return Status::failure(QStringLiteral("insert failed"));
        }
    }
    return tx.commit();
}

} // namespace tvx::bench
