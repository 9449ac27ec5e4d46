/*
 * Describes the record kinds kept per client in one table of constants and works from it: the
 * check for missing values and the deletion both take a tab description instead of having code for
 * each kind. A deletion manages its own transaction, whereas marking a client as stopped is a
 * single update left to the caller's. Adding a kind therefore means adding an entry, plus a branch
 * in the deletion if it has dependent rows.
 */
#include "backoffice/crm/rules/ClientRecords.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace tvx::crm {

const QList<ClientRecordTab> &clientRecordTabs()
{
    using K = ClientRecordKind;
    // Built on the first call and kept until the program ends, so references and pointers to its
    // entries stay valid. Table and key names go into SQL as written here, so a spelling such as
    // InteviewNo has to match the database.
    static const QList<ClientRecordTab> tabs{
        {K::Contact, QStringLiteral("Connection records"), QStringLiteral("KH_SQLContact"), QStringLiteral("KHContact"),
         QStringLiteral("ContactNo"),
         {{QStringLiteral("CMeansNo"), QStringLiteral("The contact method can not be empty!")},
          {QStringLiteral("CKindNo"), QStringLiteral("The contact kind can not be empty!")},
          {QStringLiteral("Content"), QStringLiteral("The contents kind can not be empty!")}},
         QStringLiteral("Content"), true},
        {K::ContactMan, QStringLiteral("Contact person"), QStringLiteral("KH_SQLContactMan"),
         QStringLiteral("KHContactMan"), QStringLiteral("LinkManNo"),
         {{QStringLiteral("LinkManCode"), QStringLiteral("The code can not empty!")},
          {QStringLiteral("LinkManName"), QStringLiteral("The name can not be empty!")}},
         QStringLiteral("LinkManCode"), true},
        {K::SaleChance, QStringLiteral("Sales opportunity"), QStringLiteral("KH_SQLSaleChance"),
         QStringLiteral("KHSaleChance"), QStringLiteral("SaleChanceNo"),
         {{QStringLiteral("Theme"), QStringLiteral("The them can not be empty!")},
          {QStringLiteral("ChanceLevelNo"), QStringLiteral("The Opportunity level can not be empty!")}},
         QStringLiteral("Theme"), false},
        {K::Server, QStringLiteral("Service records"), QStringLiteral("KH_SQLSever"), QStringLiteral("KHServer"),
         QStringLiteral("KHSeverNo"),
         {{QStringLiteral("UserNo"), QStringLiteral("The service person can not be empty!")},
          {QStringLiteral("ServerContent"), QStringLiteral("The service contens can not be empty!")}},
         QStringLiteral("ServerContent"), true},
        {K::Interview, QStringLiteral("Visit in turn records"), QStringLiteral("KH_SQLInterview"),
         QStringLiteral("KHInterview"), QStringLiteral("InteviewNo"),
         {{QStringLiteral("UserNo"), QStringLiteral("The visitor can not be empty!")},
          {QStringLiteral("InterviewContent"), QStringLiteral("The visit contens can not be empty!")}},
         QStringLiteral("InterviewContent"), true},
        {K::Compact, QStringLiteral("Related contracts"), QStringLiteral("KH_SQLCompact"), QStringLiteral("KHCompact"),
         QStringLiteral("CompactNo"),
         {{QStringLiteral("CompactName"), QStringLiteral("The contract them can not be empty!")},
          {QStringLiteral("CompactContent"), QStringLiteral("The contract contents can not be empty!")}},
         QStringLiteral("CompactContent"), true},
        {K::Stop, QStringLiteral("Terminate the cooperation"), QStringLiteral("KH_SQLStop"), QStringLiteral("KHStop"),
         QStringLiteral("StopNo"), {{QStringLiteral("Reasons"), QStringLiteral("The terminate reason can not be empty!")}},
         QStringLiteral("Reasons"), false},
        {K::OperatorChange, QStringLiteral("Operator changed records"), QStringLiteral("KH_SQLOPChange"),
         QStringLiteral("KHOPChange"), QStringLiteral("KHOPChangeNo"), {}, {}, false},
    };
    return tabs;
}

const ClientRecordTab &clientRecordTab(ClientRecordKind kind)
{
    for (const ClientRecordTab &tab : clientRecordTabs())
        if (tab.kind == kind)
            return tab;
    // A kind without an entry yields the first tab, the contact records, so the returned reference
    // is valid in every case.
    return clientRecordTabs().constFirst();
}

// The result points into tab.required and is valid only as long as the tab is. For a contact with
// CMeansNo filled and CKindNo holding two blanks, it is the CKindNo entry, and Content is not
// looked at. A tab with no required values gives null.
const RequiredValue *FirstMissingValue(const ClientRecordTab &tab, const db::DataSet &record)
{
    for (const RequiredValue &value : tab.required)
        if (record.value(value.field).toString().trimmed().isEmpty())
            return &value;
    return nullptr;
}

// The table and key names are put into the statement text and must come from the constants above;
// only the key value is bound.
Status DeleteClientRecord(db::Connection &connection, const ClientRecordTab &tab, const QString &key)
{
    db::Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();
    const db::Params params{{QStringLiteral("Key"), key}};
    // The goods lines refer to the opportunity by its number, so they go first; the other order
    // could be refused by a foreign key or leave lines without a parent.
    if (tab.kind == ClientRecordKind::SaleChance
        && !connection.execute(QStringLiteral("DELETE FROM KHSaleChanceDetail WHERE SaleChanceNo = :Key"), params))
        return Status::failure(QLatin1String(RecordInUseText));
    if (!connection.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :Key").arg(tab.table, tab.keyField), params))
        return Status::failure(QLatin1String(RecordInUseText));
    // A constraint may be checked only at commit, so a failure here gets the same text as a
    // refused statement.
    if (!tx.commit())
        return Status::failure(QLatin1String(RecordInUseText));
    return {};
}

// The client row stays and only its flag changes, so the records that refer to it keep their
// client. A number that matches no row is no error for the UPDATE.
Status StopClient(db::Connection &connection, const QString &clientNo)
{
    return Status::of(connection.execute(QStringLiteral("UPDATE JBClient SET StopFlag = 1 WHERE ClientNo = :c"),
                                         {{QStringLiteral("c"), clientNo}}));
}

} // namespace tvx::crm
