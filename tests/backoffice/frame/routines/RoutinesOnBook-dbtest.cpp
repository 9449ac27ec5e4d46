// The shared routines against the tables of a real account book, so that their SQL keeps
// matching the schema (the other tests use small fixtures of their own).

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/GoodsLookups.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Unwraps a result for a comparison. On an error it records the failure and returns T(), which may
// well equal the expected false or 0, so the expectation inside is what makes the test fail. T
// needs a default constructor.
template <typename T>
T ok(const Result<T> &r)
{
    EXPECT_TRUE(r) << str(r.error());
    return r ? *r : T();
}

// The book schema brings rows of its own, and the tests count on them: the operator 'system' and
// the number series for JHPay are not inserted here. Only an ordinary operator without grants is
// added.
class RoutinesOnBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << str(st.error());
        // These two settings show up in the expected numbers: '1001PY000001' is the department
        // 1001, the prefix PY and a running number of six digits.
        login.OrgDptNo = QStringLiteral("1001");
        login.OrderNoLength = 6;
        login.CurrentUserNo = QStringLiteral("002");
        login.CurrentUserCode = QStringLiteral("clerk");
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName, Password) "
                                                "VALUES ('002', 'clerk', 'Clerk', 'pw')")));
    }
    db::Connection &db() { return m_catalog.connection(); }

    test::ScratchCatalog m_catalog;
    // The numbering test reads it at the end, so a message recorded on the way fails that test
    // even when the numbers are right.
    test::MessageRecorder messages;
    frame::LoginContext login;
};

// Draws the first number of several series in one transaction and commits it, so the counters'
// updates are carried through to the end.
TEST_F(RoutinesOnBook, numberingRunsOnTheShippedSeries)
{
    // The day is asked from the database server, because the bill number carries the server's date
    // and the test machine may already be on another day.
    const QString today = db().scalar(QStringLiteral("SELECT %1").arg(db().dialect().dayOf(db().dialect().now())))
                              .valueOr({}).toDate().toString(QStringLiteral("yyyyMMdd"));
    db::Transaction tx(db());
    login.GetBillType = 1;
    EXPECT_EQ(str(ok(frame::GetNextBillNo(db(), login, QStringLiteral("JHPay"), true))), "1001PY000001");
    // The other bill type uses prefix, date and four digits, and it counts for itself: it starts
    // at 0001 although the first type has just used 000001.
    login.GetBillType = 0;
    EXPECT_EQ(str(ok(frame::GetNextBillNo(db(), login, QStringLiteral("JHPay"), true))), str("PY" + today + "-0001"));
    // A key is the department followed by six digits, 1001 and 000001, whereas GetNewCode below
    // takes no login and returns just the padded number.
    EXPECT_EQ(str(ok(frame::GetNewKeyNo(db(), login, QStringLiteral("JBGoods"), QStringLiteral("GoodsNo"), 6))),
              "1001000001");
    EXPECT_EQ(str(ok(frame::GetNewCode(db(), QStringLiteral("JBGoods"), QStringLiteral("GoodsCode"), 5))), "00001");
    EXPECT_EQ(ok(frame::NextDownLogNo(db(), QStringLiteral("JBGoods"))), 1);
    EXPECT_TRUE(tx.commit());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(RoutinesOnBook, rightsRunOnTheOperatorAndClientTables)
{
    EXPECT_TRUE(ok(frame::IsSystemAdmin(db(), QStringLiteral("system"))));
    EXPECT_TRUE(ok(frame::IsSystemAdminName(db(), QStringLiteral("Administrator"))));
    EXPECT_FALSE(ok(frame::CheckRight(db(), login, login.CurrentUserNo, QStringLiteral("frmGoods"), QStringLiteral("bAdd"))));
    EXPECT_FALSE(ok(frame::CheckModuleRight(db(), login, QStringLiteral("CostPriceView"))));
    // The name is not compared, as it belongs to the shipped data; ok() only demands that the
    // query runs on the book's tables.
    ok(frame::GetModuleName(db(), QStringLiteral("frmGoods")));
    EXPECT_TRUE(ok(frame::CheckUserPassword(db(), QStringLiteral("clerk"), QStringLiteral("pw"))));

    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('1', '0001', 'A')")));
    // Assigning the client to 003 takes it out of the unassigned state, so the clerk's condition
    // has to count none. If the grant were not stored, a client with a NULL right would still be
    // counted.
    EXPECT_TRUE(frame::SetClientOperatorRight(db(), QStringLiteral("1"), QStringLiteral("003"), false));
    const QString where = ok(frame::GetClientRightWhere(db(), login.CurrentUserNo, login.CurrentUserCode, false));
    const auto seen = db().scalar(QStringLiteral("SELECT COUNT(*) FROM JBClient WHERE ") + where);
    ASSERT_TRUE(seen) << str(seen.error());
    EXPECT_EQ(seen->toInt(), 0);
}

TEST_F(RoutinesOnBook, metadataAndLookupsRunOnTheirTables)
{
    // A key the book does not have is refused for want of metadata, not by the database.
    const QString noSql = QStringLiteral("Cannot find the SQl sentense of this module!");
    // The error texts are compared letter for letter, so a change of wording in the routines has
    // to be repeated here.
    EXPECT_EQ(str(frame::GetModuleSQL(db(), QStringLiteral("frmNotThere")).error()), str(noSql));
    EXPECT_EQ(str(frame::OpenModuleFields(db(), QStringLiteral("frmNotThere")).error()), str(noSql));
    EXPECT_EQ(str(frame::GetModuleKeyField(db(), QStringLiteral("frmNotThere")).error()),
              "The SQl sentense of this module did not set key!");
    // A window unknown to the book still gets a menu of two entries and no error.
    EXPECT_EQ(ok(frame::LoadPrintMenu(db(), QStringLiteral("frmNotThere"))).size(), 2);
    // Runs each price kind once, so a column missing from the schema shows up with its number.
    // Goods that are not found have the price 0, and the tolerance is half a unit of the fourth
    // decimal.
    for (int kind = 1; kind <= 9; ++kind)
        EXPECT_NEAR(ok(frame::GetGoodsPrice(db(), QStringLiteral("S1"), QStringLiteral("G1"), kind)), 0, 0.00005) << kind;
    for (int kind = 1; kind <= 5; ++kind)
        EXPECT_FALSE(ok(frame::GetGoodsFlag(db(), QStringLiteral("G1"), kind))) << kind;
    // Empty keys are accepted too and give a quantity of zero.
    EXPECT_NEAR(ok(frame::GetStockQty(db(), QString(), QString())), 0, 0.0005);
    EXPECT_NEAR(ok(frame::GetStockQtyCS(db(), QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("C1"),
                                        QStringLiteral("S1"))),
                0, 0.0005);
}

} // namespace
