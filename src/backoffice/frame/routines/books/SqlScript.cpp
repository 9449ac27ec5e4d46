/*
 * Runs a SQL script file on an open connection, gathering lines into a batch and sending it
 * whenever a separator line comes up. The first batch that fails ends the run, and its database
 * error goes into the returned message.
 */
#include "backoffice/frame/routines/books/SqlScript.h"

#include "platform/db/Connection.h"

#include <QFile>
#include <QTextStream>

namespace tvx::frame {

namespace {

std::optional<Message> runBatch(db::Connection &connection, const QString &batch)
{
    const Status ran = connection.executeScript(batch);
    if (!ran)
        return Message{QString(), QStringLiteral("The SQL sentence has solecism! Reason: ") + ran.error(),
                       MessageIcon::Error};
    return std::nullopt;
}

} // namespace

std::optional<Message> RunSqlScriptFile(db::Connection &connection, const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Message{QStringLiteral("Hint"), QStringLiteral("The File%1 not exist!").arg(fileName),
                       MessageIcon::Information};
    QTextStream in(&file);
    QString batch;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The whole line is compared, so "go" separates, while "GO;" or "GO " with a trailing
        // blank stays in the batch as text.
        if (line.toUpper() == QLatin1String("GO")) {
            if (auto failed = runBatch(connection, batch))
                return failed;
            batch.clear();
            continue;
        }
        batch += line;
        batch += QLatin1String("\r\n");
    }
    // A file that ends with a GO line leaves nothing here, so no empty batch is sent.
    if (batch.isEmpty())
        return std::nullopt;
    return runBatch(connection, batch);
}

} // namespace tvx::frame
