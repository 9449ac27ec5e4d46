#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::crm {

// One column of a code table as its list shows it.
struct CodeColumn {
    QString field;
    QString caption;
};

// One of the ten code tables of customer relations, in the order the code window offers them.
struct CodeTable {
    QString entry;        // the choice entry ("Client Reource")
    QString pageCaption;  // "客 户 来 源"
    QString table;
    QString keyField;
    QString codeField;    // empty for the kinds without a code
    QString nameField;
    QList<CodeColumn> columns;

    // "SELECT a.* FROM <table> a WHERE (%s)": the list fills it with 1=1, a new record with 1=2.
    QString sql() const;
};

const QList<CodeTable> &codeTables();

inline constexpr const char *CodeSystemRowText = "The system's default date can not be delete!";
inline constexpr const char *CodeInUseText = "The data has set up the business relation, it can not be deleted.";

// Deletes the code with `key` unless it is a shipped row (CodeSystemRowText) or a client or a
// record refers to it (CodeInUseText), in one transaction. A key that names no row deletes
// nothing and succeeds.
Status DeleteCode(db::Connection &connection, const CodeTable &table, const QString &key);

} // namespace tvx::crm
