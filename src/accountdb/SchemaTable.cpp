/*
 * Picks one table's statements out of the whole portable schema by splitting the text and matching
 * the opening words of each statement. The full schema is read and split anew on each call.
 */
#include "accountdb/SchemaTable.h"

#include "accountdb/Schema.h"

#include "platform/db/SqlText.h"

#include <QRegularExpression>
#include <QStringList>

namespace tvx::accountdb {

namespace {

// Comments before a statement belong to it after splitting; they are not part of its text.
QString withoutLeadingComments(const QString &statement)
{
    QStringList lines = statement.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && (lines.first().trimmed().isEmpty() || lines.first().trimmed().startsWith(QLatin1String("--"))))
        lines.removeFirst();
    return lines.join(QLatin1Char('\n')).trimmed();
}

} // namespace

QString tableSchemaDdl(const QString &table)
{
    const QString name = QRegularExpression::escape(table);
    // The closing \b keeps a longer name from matching: CKCurrStore does not pick up
    // CKCurrStoreCS.
    const QRegularExpression createTable(QStringLiteral("^CREATE\\s+TABLE\\s+%1\\b").arg(name),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression createIndex(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+[A-Za-z0-9_]+\\s+ON\\s+%1\\b").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    for (const QString &raw : db::splitStatements(portableSchemaDdl())) {
        const QString statement = withoutLeadingComments(raw);
        // An index counts only once the CREATE TABLE has been found, so that statement comes first
        // in the result; completeTables relies on this when it reads the columns from the first
        // statement.
        if (createTable.match(statement).hasMatch() || (!statements.isEmpty() && createIndex.match(statement).hasMatch()))
            statements << statement;
    }
    return statements.isEmpty() ? QString() : statements.join(QStringLiteral(";\n")) + QLatin1Char(';');
}

} // namespace tvx::accountdb
