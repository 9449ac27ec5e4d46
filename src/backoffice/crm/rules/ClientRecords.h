#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
class DataSet;
}

namespace tvx::crm {

// A value a record editor refuses to save without, with the hint it shows.
struct RequiredValue {
    QString field;
    QString hint;
};

// The kinds of records kept per client, in the tab order of the client management window.
enum class ClientRecordKind { Contact, ContactMan, SaleChance, Server, Interview, Compact, Stop, OperatorChange };

struct ClientRecordTab {
    ClientRecordKind kind;
    QString caption;
    QString dataKey;     // dictionary SQL and columns of the tab
    QString table;
    QString keyField;
    QList<RequiredValue> required; // in the order they are checked
    QString focusField;  // where the focus goes after a failed save
    bool goOnAdding = true;
    bool hasEditor() const { return kind != ClientRecordKind::OperatorChange; }
};

const QList<ClientRecordTab> &clientRecordTabs();
const ClientRecordTab &clientRecordTab(ClientRecordKind kind);

// The first required value the record lacks (a value of blanks only counts as missing); null
// when it has them all.
const RequiredValue *FirstMissingValue(const ClientRecordTab &tab, const db::DataSet &record);

inline constexpr const char *RecordInUseText = "The data has set up the business relation, it can not be deleted.";

// Deletes one record of a tab in one transaction; an opportunity takes its goods lines along.
// A refusal of the database gives RecordInUseText, and nothing is deleted.
Status DeleteClientRecord(db::Connection &connection, const ClientRecordTab &tab, const QString &key);

// A terminated cooperation: the client is no longer offered by the pickers and lookups. Runs in
// the caller's transaction.
Status StopClient(db::Connection &connection, const QString &clientNo);

} // namespace tvx::crm
