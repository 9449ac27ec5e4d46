/*
 * Tests how clients are found, marked and handed from one operator to others. FindShareClients
 * lists what an operator may see, MarkedClients collects the chosen rows, and
 * ChangeClientOperators rewrites OperatorRight and logs the change. The rights are a run of
 * tokens, an operator's number between two P's, so P2PP3P means operators 2 and 3. The tests
 * compare that text exactly, which makes the order of the tokens part of what is checked.
 */
#include "backoffice/crm/rules/ClientSharing.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;
using crm::ChangeOperator;
using crm::OperatorChange;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Three operators (the administrator and two clerks) and three clients: one everybody sees,
// one of Li's, one of Wang's.
class ClientSharingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        accountdb::registerProcedures();
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        // Client 100 has no rights text at all, which makes it visible to everybody. The doubled
        // quote in 'Li''s shop' is SQL for a single one.
        run(QStringLiteral(
            "INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES ('1', 'admin', 'Admin', 1);"
            "INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('2', 'li', 'Li'), ('3', 'wang', 'Wang');"
            "INSERT INTO JBClientType (TypeNo, TypeCode, TypeName, AutoCode) VALUES ('10', '001', 'Retail', '10');"
            "INSERT INTO KHBSourece (KHSoureceNo, KHSoureceCode, KHSoureceName) VALUES ('1', '01', 'Fair');"
            "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, TypeNo, KHSoureceNo, OperatorRight) VALUES "
            "('100', '0001', 'Open shop', '10', '1', NULL), ('101', '0002', 'Li''s shop', '10', NULL, 'P2P'),"
            "('102', '0003', 'Wang shop', NULL, '1', 'P3P')"));
        // The department number becomes the front part of the keys given to new log rows.
        login.OrgDptNo = QStringLiteral("1001");
    }
    db::Connection &db() { return m_catalog.connection(); }
    void run(const QString &sql) { ASSERT_TRUE(db().executeScript(sql)) << str(sql); }
    QString rights(const QString &client)
    {
        return db().scalar(QStringLiteral("SELECT OperatorRight FROM JBClient WHERE ClientNo = :c"), {{QStringLiteral("c"), client}})
            .valueOr({}).toString();
    }
    int logRows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM KHOPChange")).valueOr(-1).toInt(); }
    QStringList found(const QString &userNo, const crm::ClientSearch &search = {})
    {
        auto rows = crm::FindShareClients(db(), userNo, search);
        EXPECT_TRUE(rows) << str(rows.error());
        QStringList codes;
        // The test on rows ends the loop at once after a failed search, so the missing result is
        // not touched.
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            codes << rows->value(r, QStringLiteral("ClientCode")).toString();
        return codes;
    }

    test::ScratchCatalog m_catalog{QStringLiteral("crmshare")};
    frame::LoginContext login;
    const ChangeOperator admin{QStringLiteral("1"), QStringLiteral("Admin")};
    const ChangeOperator li{QStringLiteral("2"), QStringLiteral("Li")};
    const ChangeOperator wang{QStringLiteral("3"), QStringLiteral("Wang")};
};

TEST_F(ClientSharingTest, theSearchOffersTheOperatorsClientsAndEveryClientToTheAdministrator)
{
    // Li sees the open client and his own, whereas the administrator also gets Wang's.
    EXPECT_EQ(found(QStringLiteral("2")), (QStringList{"0001", "0002"}));
    EXPECT_EQ(found(QStringLiteral("1")), (QStringList{"0001", "0002", "0003"}));
    crm::ClientSearch bySource;
    bySource.sourceName = QStringLiteral("Fair");
    // Clients 100 and 102 carry source 1, and 101 has none.
    EXPECT_EQ(found(QStringLiteral("1"), bySource), (QStringList{"0001", "0003"}));
    crm::ClientSearch byType;
    byType.typeName = QStringLiteral("Retail");
    // Part of a code is enough, and both conditions must hold: Retail fits 0001 and 0002, "02"
    // leaves 0002.
    byType.clientCode = QStringLiteral("02");
    EXPECT_EQ(found(QStringLiteral("1"), byType), (QStringList{"0002"}));
}

// A typed quote is a value like any other: it finds the names holding it and breaks nothing.
TEST_F(ClientSharingTest, aQuoteInTheTypedNameFindsTheNamesThatHoldIt)
{
    crm::ClientSearch search;
    // The text "i's" occurs in "Li's shop" and in no other name.
    search.clientName = QStringLiteral("i's");
    EXPECT_EQ(found(QStringLiteral("1"), search), (QStringList{"0002"}));
    // Taken as plain text, this occurs in no client's name, so nothing is found.
    search.clientName = QStringLiteral("' OR '1'='1");
    EXPECT_TRUE(found(QStringLiteral("1"), search).isEmpty());
}

TEST_F(ClientSharingTest, sharingAddsOneTokenPerOperatorAndLogsEveryPair)
{
    const Status st = crm::ChangeClientOperators(db(), login, {QStringLiteral("101"), QStringLiteral("102")}, li,
                                                 {wang, li}, OperatorChange::Share, QStringLiteral("Operator: Li  shared client"));
    ASSERT_TRUE(st) << str(st.error());
    // Wang's token is appended, while Li, who is also a destination, holds his already and gets no
    // second one.
    EXPECT_EQ(rights(QStringLiteral("101")), "P2PP3P");
    // Wang held 102 already and Li gains it: no second token, still a log row each.
    EXPECT_EQ(rights(QStringLiteral("102")), "P3PP2P");
    // Two clients times two destinations give four log rows, even for the pairs that changed no
    // right.
    EXPECT_EQ(logRows(), 4);
    auto log = db().query(QStringLiteral("SELECT KHOPChangeNo, OldOpName, NewOpName, ChangeType, Reasons, ChangeDate "
                                         "FROM KHOPChange ORDER BY KHOPChangeNo"));
    ASSERT_TRUE(log);
    // The department 1001 is followed by a four-digit counter, so the first key is 10010001.
    EXPECT_EQ(log->value(0, QStringLiteral("KHOPChangeNo")).toString(), "10010001");
    EXPECT_EQ(log->value(0, QStringLiteral("OldOpName")).toString(), "Li");
    EXPECT_EQ(log->value(0, QStringLiteral("NewOpName")).toString(), "Wang");
    EXPECT_EQ(log->value(0, QStringLiteral("ChangeType")).toString(), "Shware");
    EXPECT_EQ(log->value(0, QStringLiteral("Reasons")).toString(), "Operator: Li  shared client");
    EXPECT_FALSE(log->value(0, QStringLiteral("ChangeDate")).isNull());
}

TEST_F(ClientSharingTest, transferringTakesTheSourcesTokenAwayOnceAndGivesEachDestinationOne)
{
    ASSERT_TRUE(crm::ChangeClientOperators(db(), login, {QStringLiteral("101")}, li, {wang, admin},
                                           OperatorChange::Transfer, QStringLiteral("moved")));
    // P2P is removed, then a token is added per destination in the order given: P3P for Wang, P1P
    // for the administrator.
    EXPECT_EQ(rights(QStringLiteral("101")), "P3PP1P");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM KHOPChange WHERE ChangeType = 'Transfer' AND OldOpName = 'Li'"))
                  .valueOr(0).toInt(), 2);
    // To himself: the token is taken and given back, and one row logged.
    ASSERT_TRUE(crm::ChangeClientOperators(db(), login, {QStringLiteral("102")}, wang, {wang}, OperatorChange::Transfer, {}));
    EXPECT_EQ(rights(QStringLiteral("102")), "P3P");
    // Two rows from the first transfer and one from the second.
    EXPECT_EQ(logRows(), 3);
}

TEST_F(ClientSharingTest, aFailureInTheMiddleOfARunLeavesEveryClientAsItWas)
{
    // The second client does not exist: its log row cannot refer to it.
    const Status st = crm::ChangeClientOperators(db(), login, {QStringLiteral("101"), QStringLiteral("999")}, li, {wang},
                                                 OperatorChange::Share, {});
    // Client 101 comes first and could be changed by itself. The failure at 999 must undo its new
    // token and its log row as well, so the run succeeds or fails as a whole.
    EXPECT_FALSE(st);
    EXPECT_EQ(rights(QStringLiteral("101")), "P2P");
    EXPECT_EQ(logRows(), 0);
}

TEST_F(ClientSharingTest, markedClientsAndReasonLines)
{
    auto rows = crm::FindShareClients(db(), QStringLiteral("1"), {});
    ASSERT_TRUE(rows);
    EXPECT_TRUE(crm::MarkedClients(*rows).isEmpty());
    // Row 2 is marked before row 0, yet the keys come back in row order, 100 before 102. Moving to
    // another row must not lose the first mark, as post is called once at the end.
    rows->setCurrentRow(2);
    rows->setValue(QStringLiteral("SelectFlag"), 1);
    rows->setCurrentRow(0);
    rows->setValue(QStringLiteral("SelectFlag"), 1);
    ASSERT_TRUE(rows->post());
    EXPECT_EQ(crm::MarkedClients(*rows), (QStringList{"100", "102"}));
    EXPECT_EQ(crm::ChangeReasonLine(OperatorChange::Share, QStringLiteral("Li")), "Operator: Li  shared client");
    EXPECT_EQ(crm::ChangeReasonLine(OperatorChange::Transfer, QStringLiteral("Li")), "Operator: Li  transfered client");
}

} // namespace
