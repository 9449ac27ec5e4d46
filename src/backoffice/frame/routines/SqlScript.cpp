/*
 * Feeds a text file to the database batch by batch, collecting lines until a separator and
 * stopping at the first batch that fails.
 */
#include "backoffice/frame/routines/SqlScript.h"

#include "backoffice/frame/routines/MessageBoxes.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QTextStream>

namespace tvx::frame {

namespace {

bool runBatch(db::Connection &connection, const QString &batch)
{
    const Status ran = connection.executeScript(batch);
    if (!ran)
        ShowMessage({QString(), QStringLiteral("The SQL sentence has solecism! Reason: ") + ran.error(),
                     MessageIcon::Error});
    return ran.ok();
}

} // namespace

bool RunSqlScriptFile(db::Connection &connection, const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowMessage({QStringLiteral("Hint"), QStringLiteral("The File%1 not exist!").arg(fileName),
                     MessageIcon::Information});
        return false;
    }
    QTextStream in(&file);
    QString batch;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The line is compared untrimmed, so "GO " with a trailing space or "GO;" is no separator
        // and becomes part of the batch.
        if (line.toUpper() == QLatin1String("GO")) {
            if (!runBatch(connection, batch))
                return false;
            batch.clear();
            continue;
        }
        batch += line;
        batch += QLatin1String("\r\n");
    }
    // A file that ends in GO leaves nothing here and counts as success; a blank line after it
    // already makes a non-empty batch, which is run.
    return batch.isEmpty() || runBatch(connection, batch);
}

} // namespace tvx::frame
