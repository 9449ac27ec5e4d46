#pragma once

#include <QString>
#include <QStringList>

namespace tvx::db {

// Turns the named ":Name" placeholders of a statement into "?" and lists their names in
// order. Quoted texts, quoted identifiers, comments and "::" casts are left alone.
struct PositionalStatement {
    QString sql;
    QStringList names;
};
PositionalStatement toPositional(const QString &sql);

// Splits a script into its statements at ";" outside quotes, comments and dollar quotes.
// Empty statements are dropped.
QStringList splitStatements(const QString &script);

} // namespace tvx::db
