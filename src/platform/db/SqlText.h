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

// The savepoint statements, which a connection follows to know which failures a rollback to
// a savepoint undoes. Names compare without letter case, as unquoted names do.
enum class SavepointAction { None, Take, RollBackTo, Release };
struct SavepointStatement {
    SavepointAction action = SavepointAction::None;
    QString name;
};
SavepointStatement savepointStatement(const QString &sql);

// Whether the statement changes the schema (CREATE, ALTER, DROP), after which statements
// prepared against the old schema are stale.
bool changesSchema(const QString &sql);

} // namespace tvx::db
