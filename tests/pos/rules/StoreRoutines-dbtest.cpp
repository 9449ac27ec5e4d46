/*
 * Runs the routines that read, delete and look up rows by table and field name, against the
 * central book and the local file in turn. The fixture fills both stores with the same master rows
 * and then makes them differ by one cashier. Routines with an onServer argument are told which
 * store to use; the server time depends on whether the terminal is linked.
 */
#include "pos/rules/StoreRoutines.h"
#include "pos/support/PosTerminal.h"

#include <gtest/gtest.h>

using namespace tvx;
using namespace tvx::pos;

namespace {

// The central book has two cashiers; the local file one only, so each answer tells the store.
class StoreRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_terminal.downloadMasterRows();
        m_stores = m_terminal.linkedStores();
        ASSERT_TRUE(m_stores->local().execute(QStringLiteral("DELETE FROM QTCashier WHERE CashierNo = 'C2'")));
    }
    // Declared before m_stores so that it is destroyed after it: the connections go before the
    // files and catalogs they use.
    test::PosTerminal m_terminal;
    std::unique_ptr<PosConnections> m_stores;
};

TEST_F(StoreRoutinesTest, EachRoutineWorksOnTheStoreItIsGiven)
{
    const QString cashier = QStringLiteral("QTCashier");
    const QString no = QStringLiteral("CashierNo");
    // C1 is deleted centrally in the first pass and must still be found locally in the second,
    // which shows that the delete stayed in its own store.
    for (const bool onServer : {true, false}) {
        SCOPED_TRACE(onServer ? "central" : "local");
        EXPECT_EQ(*LookupFieldValueOn(*m_stores, onServer, cashier, no, QStringLiteral("C2"), QStringLiteral("CashierName")),
                  onServer ? QStringLiteral("Bob") : QString());
        EXPECT_EQ(*RecordExistsOn(*m_stores, onServer, cashier, no, QStringLiteral("C1")), true);
        EXPECT_EQ(*DeleteRecordOn(*m_stores, onServer, cashier, no, QStringLiteral("C1")), 1);
        EXPECT_EQ(*RecordExistsOn(*m_stores, onServer, cashier, no, QStringLiteral("C1")), false);
    }
    // The deletes above touched QTCashier, so the rights of C1, numbered 1 to 18, are still there.
    EXPECT_EQ(*GetMaxValue(*m_stores, QStringLiteral("QTCashierRight"), QStringLiteral("RightID")), 18);
}

TEST_F(StoreRoutinesTest, NamesThatAreNotPlainNamesAreRefusedBeforeAnyStatement)
{
    const QString bad = QStringLiteral("CashierNo = CashierNo OR 1");
    // Put into a statement as it stands, this field name would make the condition true for every
    // row; C2 still being found below shows that nothing was deleted.
    EXPECT_FALSE(DeleteRecordOn(*m_stores, true, QStringLiteral("QTCashier"), bad, QStringLiteral("x")));
    EXPECT_FALSE(LookupFieldValueOn(*m_stores, true, QStringLiteral("QTCashier;"), QStringLiteral("CashierNo"),
                                    QStringLiteral("C1"), QStringLiteral("CashierName")));
    EXPECT_EQ(*RecordExistsOn(*m_stores, true, QStringLiteral("QTCashier"), QStringLiteral("CashierNo"), QStringLiteral("C2")),
              true);
}

TEST_F(StoreRoutinesTest, TheServerTimeIsTheBooksClockLinkedAndThePcsOffNet)
{
    // Two seconds of slack on either side allow for a clock that differs slightly or drops
    // fractions of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    for (const bool linked : {true, false}) {
        if (!linked)
            m_stores->goOffNet();
        const auto now = GetPosServerTime(*m_stores);
        ASSERT_TRUE(now) << now.error().toStdString();
        EXPECT_GE(*now, before);
        EXPECT_LE(*now, QDateTime::currentDateTime().addSecs(2));
    }
}

} // namespace
