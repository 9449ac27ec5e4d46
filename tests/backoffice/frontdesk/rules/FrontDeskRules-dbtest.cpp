/*
 * Runs the front-desk rules against a real scratch database: cashier rights, desk passwords, card
 * top-ups, voucher batches, POS bills, the options row and the shift log. SetUp builds the schema,
 * adds DeskRows and prepares the login, so the expected numbers in the tests follow from those
 * rows. The tests call a rule and then read the tables with plain SQL, which shows what was stored
 * independently of the rule's own loading code. Several of them make a rule fail on purpose and
 * check that it left nothing half done.
 */
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frontdesk/rules/CardTopUps.h"
#include "backoffice/frontdesk/rules/CashierRights.h"
#include "backoffice/frontdesk/rules/DeskPasswords.h"
#include "backoffice/frontdesk/rules/PosBills.h"
#include "backoffice/frontdesk/rules/PosOptions.h"
#include "backoffice/frontdesk/rules/ShiftLog.h"
#include "backoffice/frontdesk/rules/VoucherBatch.h"
#include "platform/db/Connection.h"
#include "shared/routines/PasswordHash.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace tvx;
using namespace tvx::frontdesk;

namespace {

// GoogleTest prints a std::string as readable text in its failure messages, which it does not do
// for a QString by itself.
std::string str(const QString &s) { return s.toStdString(); }

// Shop 1 of warehouse 1 with cashier 1 (rights 3 and 19) and cashier 2; card C1 with a null
// balance, C2 with 10; one voucher stamped 5.
const char *const DeskRows =
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('1', '001', 'Main');"
    "INSERT INTO QTShop (ShopNo, ShopCode, ShopName, StoreNo) VALUES ('1', 'S1', 'North shop', '1');"
    "INSERT INTO QTCashier (CashierNo, CashierCode, CashierName, Password, ShopNo) VALUES "
    "('1', 'c1', 'Anna', 'x', '1'), ('2', 'c2', 'Bert', 'x', '1');"
    "INSERT INTO QTCashierRight (CashierNo, RightID) VALUES ('1', 3), ('1', 19);"
    "INSERT INTO QTCards (CardNo, CardsCode, CardType, SalesType, Amount, DownLogNo) VALUES "
    "('1', 'C1', 'Saving card', 'Consume at member price', NULL, 4), "
    "('2', 'C2', 'Saving card', 'Consume at member price', 10, 7);"
    "INSERT INTO QTVoucher (VoucherNo, VoucherCode, Amount, BeginDate, EndDate, DownLogNo) VALUES "
    "('1000001', 'OLD1', 5, '2026-01-01', '2026-12-31', 5);";

// GoogleTest creates a new fixture object for each test, so each one has its own ScratchCatalog
// and login, and there is no TearDown that would have to remove rows.
class FrontDeskRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables must exist before DeskRows can be inserted, and a failure stops the test
        // before its body runs.
        const Status st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << str(st.error());
        run(QString::fromLatin1(DeskRows));
        m_login.OrgDptNo = QStringLiteral("1000");
    }
    db::Connection &db() { return m_catalog.connection(); }
    // ASSERT_TRUE leaves only this helper, so a script that fails marks the test as failed while
    // the test itself goes on.
    void run(const QString &sql) { ASSERT_TRUE(db().executeScript(sql)) << str(sql); }
    // EXPECT is used because GoogleTest's ASSERT macros cannot stand in a function that returns a
    // value. After a failed query the caller gets an empty QVariant.
    QVariant value(const char *sql)
    {
        auto v = db().scalar(QString::fromLatin1(sql));
        EXPECT_TRUE(v) << v.error().toStdString();
        return v.valueOr({});
    }
    QSet<int> rightsOf(const QString &cashier)
    {
        auto r = LoadCashierRights(db(), cashier);
        EXPECT_TRUE(r) << str(r.error());
        return r.valueOr({});
    }
    // Runs the work between the start of a transaction and its commit. If the work fails, its
    // error is returned and commit is not reached. The top-up tests call ApplyCardTopUp through
    // it.
    Status inTransaction(const std::function<Status()> &work)
    {
        db::Transaction tx(db());
        if (auto st = work(); !st)
            return st;
        return tx.commit();
    }

    // Declared in the fixture so that it lives as long as the test; db() hands out its connection.
    test::ScratchCatalog m_catalog{QStringLiteral("frontdesk")};
    frame::LoginContext m_login;
};

TEST_F(FrontDeskRulesTest, cashierRightsAreExactlyTheTickedNumbersAndUnknownOnesAreDropped)
{
    // DeskRows also stores the right 19, but there are only 18 rights, so loading leaves it out.
    EXPECT_EQ(rightsOf(QStringLiteral("1")), QSet<int>({3}));
    ASSERT_TRUE(WriteCashierRights(db(), QStringLiteral("1"), {3, 8, 13}));
    EXPECT_EQ(rightsOf(QStringLiteral("1")), QSet<int>({3, 8, 13}));
    // The new set replaces the old one: 8 disappears because it is not in the set, and 19 is not
    // written because no such right exists.
    ASSERT_TRUE(WriteCashierRights(db(), QStringLiteral("1"), {3, 13, 19}));
    // Counted in the table, because LoadCashierRights would hide a stored 19 and the next check
    // alone could not tell.
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTCashierRight WHERE CashierNo = '1'").toInt(), 2);
    EXPECT_EQ(rightsOf(QStringLiteral("1")), QSet<int>({3, 13}));
    EXPECT_EQ(CashierRights().size(), 18);
    // The list counts from 0 and the numbers from 1, so position 15 holds the right 16.
    EXPECT_EQ(CashierRights().at(15).id, 16);
    EXPECT_EQ(CashierRights().at(15).caption, QStringLiteral("Add money to member card"));
}

// Sets a password for cashier 1 and card 2, passes an empty one for cashier 2, and leaves card 1
// alone for comparison.
TEST_F(FrontDeskRulesTest, deskPasswordsAreStoredAsHashesAndAnEmptyOneKeepsTheStoredValue)
{
    ASSERT_TRUE(WriteCashierPassword(db(), QStringLiteral("1"), QStringLiteral("s3cret")));
    ASSERT_TRUE(WriteCardPassword(db(), QStringLiteral("2"), QStringLiteral("1234")));
    // An empty password is a success and not an error; it means that the stored value stays, which
    // is checked below against the x from DeskRows.
    ASSERT_TRUE(WriteCashierPassword(db(), QStringLiteral("2"), QString()));
    const QString cashier = value("SELECT Password FROM QTCashier WHERE CashierNo = '1'").toString();
    const QString card = value("SELECT Password FROM QTCards WHERE CardNo = '2'").toString();
    EXPECT_TRUE(frame::VerifyPassword(cashier, QStringLiteral("s3cret")));
    EXPECT_TRUE(frame::VerifyPassword(card, QStringLiteral("1234")));
    EXPECT_FALSE(frame::VerifyPassword(card, QStringLiteral("s3cret")));
    EXPECT_EQ(value("SELECT Password FROM QTCashier WHERE CashierNo = '2'").toString(), QStringLiteral("x"));
    // Card 1 was not written to and still has no password, so the write to card 2 touched only its
    // own row.
    EXPECT_TRUE(value("SELECT Password FROM QTCards WHERE CardNo = '1'").isNull());

    // The fallback given to valueOr is the opposite of the expected answer, so a failed query
    // fails the check too and cannot pass for a correct result.
    EXPECT_EQ(CashierHasPassword(db(), QStringLiteral("2")).valueOr(false), true);
    run(QStringLiteral("UPDATE QTCashier SET Password = '' WHERE CashierNo = '2'"));
    EXPECT_EQ(CashierHasPassword(db(), QStringLiteral("2")).valueOr(true), false);
}

// Cashier 1 gets a bill and must stay; cashier 2 gets a right, so that there is something to
// remove along with the cashier.
TEST_F(FrontDeskRulesTest, deletingACashierTakesItsRightsUnlessABillNamesTheCashier)
{
    run(QStringLiteral("INSERT INTO QTCashierRight (CashierNo, RightID) VALUES ('2', 1);"
                       "INSERT INTO QTSaleOrder (OrderNo, CashierNo) VALUES ('P1', '1')"));
    EXPECT_FALSE(DeleteCashier(db(), QStringLiteral("1")));
    // The rights 3 and 19 survive the refused delete, so the cashier is left complete and not
    // stripped of its rights.
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTCashierRight WHERE CashierNo = '1'").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTCashier WHERE CashierNo = '1'").toInt(), 1);
    ASSERT_TRUE(DeleteCashier(db(), QStringLiteral("2")));
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTCashierRight WHERE CashierNo = '2'").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTCashier WHERE CashierNo = '2'").toInt(), 0);
}

// Each top-up is passed as its old and its new state, and an empty old state stands for a newly
// entered one. The old amount is taken back and the new one added.
TEST_F(FrontDeskRulesTest, topUpsMoveTheBalanceByTheirDifferenceAndStampTheCardAboveAllOthers)
{
    ASSERT_TRUE(inTransaction([&] { return ApplyCardTopUp(db(), {}, {QStringLiteral("C1"), 100}); }));
    EXPECT_DOUBLE_EQ(value("SELECT Amount FROM QTCards WHERE CardsCode = 'C1'").toDouble(), 100);
    // The highest stamp of all cards is the 7 of C2, so C1 goes from 4 to 8 and not to 5.
    EXPECT_EQ(value("SELECT DownLogNo FROM QTCards WHERE CardsCode = 'C1'").toInt(), 8);
    ASSERT_TRUE(inTransaction(
        [&] { return ApplyCardTopUp(db(), {QStringLiteral("C1"), 100}, {QStringLiteral("C1"), 150}); }));
    // The old 100 is replaced by 150, so the balance rises by 50 and does not become 250.
    EXPECT_DOUBLE_EQ(value("SELECT Amount FROM QTCards WHERE CardsCode = 'C1'").toDouble(), 150);
    // C1 already has the highest stamp, 8, and is raised again to 9.
    EXPECT_EQ(value("SELECT DownLogNo FROM QTCards WHERE CardsCode = 'C1'").toInt(), 9);
    // a top-up of 0 changes no balance
    ASSERT_TRUE(inTransaction([&] { return ApplyCardTopUp(db(), {}, {QStringLiteral("C2"), 0}); }));
    EXPECT_DOUBLE_EQ(value("SELECT Amount FROM QTCards WHERE CardsCode = 'C2'").toDouble(), 10);
    // moved to another card: the old card gives its 150 back, the new one gets all of it
    ASSERT_TRUE(inTransaction(
        [&] { return ApplyCardTopUp(db(), {QStringLiteral("C1"), 150}, {QStringLiteral("C2"), 150}); }));
    EXPECT_DOUBLE_EQ(value("SELECT Amount FROM QTCards WHERE CardsCode = 'C1'").toDouble(), 0);
    // C2 had 10 and was left alone by the top-up of 0, so 10 plus the 150 moved over makes 160.
    EXPECT_DOUBLE_EQ(value("SELECT Amount FROM QTCards WHERE CardsCode = 'C2'").toDouble(), 160);
}

// Three codes from A0098 on run past 99, so the batch also shows that the zeros give way to the
// longer number: A0100 follows A0099.
TEST_F(FrontDeskRulesTest, aBatchNumbersItsCodesAndStampsEachVoucherOneHigher)
{
    VoucherBatch batch{QStringLiteral("A0098"), 3, QDate(2026, 1, 1), QDate(2026, 6, 30), 20};
    auto codes = CreateVoucherBatch(db(), m_login, batch);
    ASSERT_TRUE(codes) << str(codes.error());
    EXPECT_EQ(*codes, QStringList({"A0098", "A0099", "A0100"}));
    // The pattern keeps OLD1 from DeskRows out of the result, and ordering by the stamp lets the
    // loop below expect consecutive values.
    auto rows = db().query(QStringLiteral("SELECT VoucherNo, VoucherCode, DownLogNo, IsBack, Amount FROM QTVoucher "
                                          "WHERE VoucherCode LIKE 'A%' ORDER BY DownLogNo"));
    ASSERT_TRUE(rows) << str(rows.error());
    ASSERT_EQ(rows->rowCount(), 3);
    QSet<QString> keys;
    for (int r = 0; r < 3; ++r) {
        // OLD1 is stamped 5, so the three vouchers get 6, 7 and 8.
        EXPECT_EQ(rows->value(r, QStringLiteral("DownLogNo")).toInt(), 6 + r);
        EXPECT_EQ(rows->value(r, QStringLiteral("IsBack")).toInt(), 0);
        EXPECT_DOUBLE_EQ(rows->value(r, QStringLiteral("Amount")).toDouble(), 20);
        keys.insert(rows->value(r, QStringLiteral("VoucherNo")).toString());
    }
    // A set drops duplicates, so three entries mean that each voucher got a key of its own.
    EXPECT_EQ(keys.size(), 3);
}

// The batch V999 and V1000 meets a stored V1000. The first code is free and the second is not, so
// the batch fails after a voucher that could have been created.
TEST_F(FrontDeskRulesTest, aBatchWithACodeTakenAlreadyLeavesNoVoucher)
{
    run(QStringLiteral("INSERT INTO QTVoucher (VoucherNo, VoucherCode, Amount, BeginDate, EndDate) VALUES "
                       "('1000002', 'V1000', 5, '2026-01-01', '2026-12-31')"));
    const auto made = CreateVoucherBatch(db(), m_login, {QStringLiteral("V999"), 2, QDate(2026, 1, 1), QDate(2026, 1, 2), 5});
    EXPECT_FALSE(made);
    // The two rows are OLD1 and the V1000 inserted above; V999 must not remain from the failed
    // batch.
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTVoucher").toInt(), 2);
}

// Three bills in three states: P1 is balanced, P2 has null in both flags and counts as open, and
// P3 is audited but not balanced.
TEST_F(FrontDeskRulesTest, aBalancedPosBillIsNeverDeletedAndAnOpenOneGoesWithItsLines)
{
    run(QStringLiteral("INSERT INTO QTSaleOrder (OrderNo, TotalFlag, CheckFlag) VALUES ('P1', 1, 0), ('P2', NULL, NULL), "
                       "('P3', 0, 1);"
                       "INSERT INTO QTSaleOrderDetail (OrderNo, SerialNo, Quantity, Amount) VALUES "
                       "('P1', 1, 1, 10), ('P2', 1, 1, 10), ('P2', 2, 2, 20), ('P3', 1, 1, 5)"));
    // As the fallbacks are the opposite of the expected answers, an error fails these checks as
    // well.
    EXPECT_TRUE(IsPosBillBalanced(db(), QStringLiteral("P1")).valueOr(false));
    EXPECT_FALSE(IsPosBillBalanced(db(), QStringLiteral("P2")).valueOr(true));

    auto balanced = DeletePosBill(db(), QStringLiteral("P1"), QStringLiteral("Admin"), QStringLiteral("Front-POS bill"));
    ASSERT_TRUE(balanced) << str(balanced.error());
    // A balanced bill is a regular answer and not an error: the call succeeds and reports through
    // PosBillDeletion that nothing was deleted. An audited bill, checked next, comes back as an
    // error with its text.
    EXPECT_EQ(*balanced, PosBillDeletion::Balanced);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTSaleOrderDetail WHERE OrderNo = 'P1'").toInt(), 1);

    const auto audited = DeletePosBill(db(), QStringLiteral("P3"), QStringLiteral("Admin"), QStringLiteral("Front-POS bill"));
    ASSERT_FALSE(audited);
    EXPECT_EQ(audited.error(), QStringLiteral("The bill  has  audited,it can not be operated!"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTSaleOrderDetail WHERE OrderNo = 'P3'").toInt(), 1);

    auto deleted = DeletePosBill(db(), QStringLiteral("P2"), QStringLiteral("Admin"), QStringLiteral("Front-POS bill"));
    ASSERT_TRUE(deleted) << str(deleted.error());
    EXPECT_EQ(*deleted, PosBillDeletion::Deleted);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTSaleOrder WHERE OrderNo = 'P2'").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTSaleOrderDetail WHERE OrderNo = 'P2'").toInt(), 0);
    // The log text is made from the window title passed to the call and the bill number. Only the
    // delete of P2 is expected to have written a row.
    EXPECT_EQ(value("SELECT ActionContent FROM XTUserLog").toString(),
              QStringLiteral("Delete[Front-POS bill],the Bill Number is (P2)"));
}

// Renaming XTUserLog makes writing the log row fail, while the bill and its line could still be
// deleted. Both must be there afterwards, so the delete and its log entry succeed or fail
// together.
TEST_F(FrontDeskRulesTest, aPosBillDeleteWhoseLogCannotBeWrittenFailsAndDeletesNothing)
{
    run(QStringLiteral("INSERT INTO QTSaleOrder (OrderNo) VALUES ('P2');"
                       "INSERT INTO QTSaleOrderDetail (OrderNo, SerialNo, Quantity, Amount) VALUES ('P2', 1, 1, 10);"
                       "ALTER TABLE XTUserLog RENAME TO XTUserLogGone"));
    test::MessageRecorder messages;
    const auto deleted = DeletePosBill(db(), QStringLiteral("P2"), QStringLiteral("Admin"), QStringLiteral("Front-POS bill"));
    EXPECT_FALSE(deleted) << "the delete was rolled back with its log row";
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTSaleOrder WHERE OrderNo = 'P2'").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTSaleOrderDetail WHERE OrderNo = 'P2'").toInt(), 1);
}

// Opens and saves the options twice: the first round starts from an empty table, the second from
// the row that the first one saved.
TEST_F(FrontDeskRulesTest, theOptionsRowIsCreatedOnceWithTheFirstPrintContentAndFlagsZero)
{
    for (int save = 0; save < 2; ++save) {
        auto options = OpenPosOptions(db());
        ASSERT_TRUE(options) << str(options.error());
        // Holds in the first round too, so the record returned for an empty table already contains
        // the default print content.
        EXPECT_EQ(options->text(QStringLiteral("PrintContent")), QStringLiteral("Name+Qty+Price+Amount"));
        options->setValue(QStringLiteral("Header"), QStringLiteral("Welcome %1").arg(save));
        const Status saved = SavePosOptions(db(), *options);
        ASSERT_TRUE(saved) << str(saved.error());
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM QTSysSet").toInt(), 1);
    // The value of the second round, so the second save changed the existing row.
    EXPECT_EQ(value("SELECT Header FROM QTSysSet").toString(), QStringLiteral("Welcome 1"));
    EXPECT_EQ(value("SELECT PrintDiscount + PrintCardNo + PrintOrderNo + PrintDisAmount + PrintPOSEmployee "
                    "+ SPNotDiscount + VIPNotDiscount + Voucher FROM QTSysSet").toInt(),
              0);
}

TEST_F(FrontDeskRulesTest, theCashierLogSearchNeedsBothDaysOfAPairAndMatchesPartsOfNames)
{
    run(QStringLiteral("INSERT INTO QTOnOverOrder (OrderNo, ShopNo, CashierNo, OnTime, OverTime) VALUES "
                       "('S1', '1', '1', '2026-03-01 08:00:00', '2026-03-01 20:00:00'), "
                       "('S2', '1', '2', '2026-03-02 08:00:00', '2026-03-03 01:00:00'), "
                       "('S3', '1', '2', '2026-03-05 08:00:00', NULL)"));
    // Puts the condition text in place of the %s in the statement and passes its values separately
    // as parameters. It returns the order numbers found, in the order of the statement.
    const auto found = [&](const ShiftLogSearch &search) {
        const frame::SqlCondition where = ShiftLogCondition(search, db().dialect());
        auto rows = db().query(ShiftLogSql().replace(QStringLiteral("%s"), where.text), where.params);
        EXPECT_TRUE(rows) << str(rows.error());
        QStringList numbers;
        // The test of rows in the loop condition keeps a failed query from being read; it then
        // yields an empty list next to the reported error.
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            numbers << rows->value(r, QStringLiteral("OrderNo")).toString();
        return numbers;
    };
    // The search lists the two take-over days, the two hand-over days, the shop and the cashier.
    // With only the first take-over day set, the pair is ignored and S1 of 1 March is found too.
    EXPECT_EQ(found({QDate(2026, 3, 2), {}, {}, {}, {}, {}}), QStringList({"S1", "S2", "S3"}));
    // S2 ended on 3 March at 01:00 and still counts, so the last day is included in full. S3 has
    // no end and cannot match a hand-over day.
    EXPECT_EQ(found({{}, {}, QDate(2026, 3, 1), QDate(2026, 3, 3), {}, {}}), QStringList({"S1", "S2"}));
    // S3 began on 5 March at 08:00, within the last day of the pair; S1 began before the first
    // day.
    EXPECT_EQ(found({QDate(2026, 3, 2), QDate(2026, 3, 5), {}, {}, {}, {}}), QStringList({"S2", "S3"}));
    // Parts of names match without regard to case: north finds North shop, and ber finds Bert but
    // not Anna, which leaves S2 and S3.
    EXPECT_EQ(found({{}, {}, {}, {}, QStringLiteral("north"), QStringLiteral("ber")}), QStringList({"S2", "S3"}));
    // A typed percent sign is searched for as a character and not used as a wildcard; no shop name
    // contains one, so nothing is found.
    EXPECT_EQ(found({{}, {}, {}, {}, QStringLiteral("%"), {}}), QStringList());
}

} // namespace
