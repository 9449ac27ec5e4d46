/*
 * Runs the transfer, opening stock and loss bills through save, audit, un-audit and reversal
 * against a real database and checks stock, cost price and bill flags after the steps. A StockBill
 * value describes each bill, so the same test bodies serve all three. The fixture drafts a bill
 * with fixed lines, and record() books the movement those lines should cause in a StockLedger,
 * which is then compared with the stored stock. A ledger takes the stock at its creation as its
 * starting point, so it has to be created before the step under test and after any stock changed
 * by hand. The remaining tests cover refusals, which must leave nothing behind.
 */
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockRefusal.h"
#include "backoffice/stock/rules/loss/LossBill.h"
#include "backoffice/stock/rules/move/StockTransferBill.h"
#include "backoffice/stock/rules/opening/OpeningStockBill.h"

#include "backoffice/posting/support/PostingTestBase.h"
#include "backoffice/posting/support/StockInvariant.h"
#include "support/GoodsBillFixture.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tvx;
using bills::BillDocument;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// What one of the three bills is to the tests: its rules, the header that makes it valid and
// where its audit moves the goods (a warehouse and the sign of the movement there).
struct StockBill {
    const char *name;
    // The rules are held as function pointers, so building these constants calls none of them, and
    // the tests get a new kind or set of hooks with each call.
    bills::BillKind (*kind)();
    bills::BillCheck (*check)(const BillDocument &);
    bills::PostingHooks (*postings)();
    QList<std::pair<QString, QVariant>> header;
    QList<std::pair<QString, int>> moves;
    bool countsLoss = false;     // the audit raises LoseQty in the warehouse it takes from
    bool movesCostPrice = false; // the lines' CKPrice moves the goods' cost price
};

// GoogleTest calls this overload to print a parameter, so a failure shows the bill's name and not
// a dump of its bytes.
void PrintTo(const StockBill &b, std::ostream *os) { *os << b.name; }

const StockBill Transfer{"Transfer", &stock::StockTransferKind, &stock::CheckStockTransfer,
                         &stock::StockTransferPostings,
                         {{"OutStoreNo", "W1"}, {"InStoreNo", "W2"}},
                         {{"W1", -1}, {"W2", 1}}};
// Both the number and the name of the warehouse are set because the opening check looks at
// StoreName: the bad-input case that clears only the name is refused although StoreNo is still W2.
const StockBill Opening{"OpeningStock", &stock::OpeningStockKind, &stock::CheckOpeningStock,
                        &stock::OpeningStockPostings,
                        {{"StoreNo", "W2"}, {"StoreName", "Shop"}},
                        {{"W2", 1}}, false, true};
const StockBill Loss{"Loss", &stock::LossBillKind, &stock::CheckLossBill, &stock::LossBillPostings,
                     {{"StoreNo", "W1"}}, {{"W1", -1}}, true};

// The lines every bill carries: the colour/size goods G1 (red small 2, blue small 1) at 10
// and the plain goods G2 at 7.
const QList<test::goodsbill::Cell> ShirtCells{{"R", "S", 2}, {"B", "S", 1}};

class StockMoveBillTest : public test::PostingTestBase {
protected:
    void SetUp() override
    {
        PostingTestBase::SetUp();
        login.CurrentUserName = QStringLiteral("Ann");
        login.OrgDptNo = QStringLiteral("1000");
    }

    // Builds an unsaved bill with 3 shirts at 10 and, by default, 5 belts at 7, so its cost amount
    // is 3 * 10 + 5 * 7 = 65. Failures are reported with EXPECT because ASSERT returns without a
    // value and cannot be used in a function that returns the document.
    std::unique_ptr<BillDocument> draft(const StockBill &b, double beltQuantity = 5)
    {
        auto doc = std::make_unique<BillDocument>(db(), login, b.kind());
        // Only the check's pointer is captured, so the document does not depend on how long `b`
        // lives. The wrapper turns the check's result into the Status that save() reports.
        doc->validate = [check = b.check](BillDocument &bill) { return bills::CheckStatus(check(bill)); };
        const Status started = doc->startNew();
        EXPECT_TRUE(started) << str(started.error());
        doc->header.first();
        for (const auto &[field, value] : b.header)
            doc->header.setValue(field, value);
        EXPECT_TRUE(doc->header.post());
        addLine(*doc, 1, QStringLiteral("G1"), 10, ShirtCells);
        addLine(*doc, 2, QStringLiteral("G2"), 7, {}, beltQuantity);
        return doc;
    }
    void addLine(BillDocument &doc, int serialNo, const QString &goodsNo, double price,
                 const QList<test::goodsbill::Cell> &cells, double quantity = 0)
    {
        // The fixture leaves the new line current, which the reads and writes below rely on. The
        // line's quantity is read back from the bill because for goods with cells it comes from
        // the cells and not from the `quantity` argument.
        ASSERT_TRUE(test::goodsbill::AddLine(doc, serialNo, goodsNo, price, cells, quantity));
        const double lineQuantity = doc.lines.value(QStringLiteral("Quantity")).toDouble();
        doc.lines.setValue(QStringLiteral("CKPrice"), price);
        doc.lines.setValue(QStringLiteral("CKAmount"), lineQuantity * price);
        ASSERT_TRUE(doc.lines.post());
    }
    // Drafts, saves and audits in one go, for tests whose subject is what comes after the audit. A
    // failed step is reported but the document is still returned.
    std::unique_ptr<BillDocument> audited(const StockBill &b)
    {
        auto doc = draft(b);
        const Status saved = doc->save();
        EXPECT_TRUE(saved) << str(saved.error());
        const Status done = bills::AuditBill(*doc, b.postings());
        EXPECT_TRUE(done) << str(done.error());
        return doc;
    }
    // The bill's movement, `times` over (-1 takes it back).
    void record(test::StockLedger &ledger, const StockBill &b, int times)
    {
        // The quantities repeat the lines that draft() makes: 2 and 1 from ShirtCells and 5 from
        // the default belt quantity, so they must change together. For the transfer with `times`
        // 1, red small goes down by 2 in W1 and up by 2 in W2; with -1 both signs turn round.
        for (const auto &[store, sign] : b.moves) {
            ledger.post(store, QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("S"), 2.0 * sign * times);
            ledger.post(store, QStringLiteral("G1"), QStringLiteral("B"), QStringLiteral("S"), 1.0 * sign * times);
            ledger.post(store, QStringLiteral("G2"), 5.0 * sign * times);
        }
    }
    // LoseQty, the belt's cost price and the audit stamp as a step should have left them.
    void expectFigures(const StockBill &b, bool posted)
    {
        if (b.countsLoss) {
            // The shirt's figure is the sum of its colour/size rows, 2 + 1 = 3, since CKCurrStore
            // holds one figure for the goods in a warehouse.
            EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COALESCE(LoseQty, 0) FROM CKCurrStore WHERE StoreNo = 'W1' "
                                                   "AND GoodsNo = 'G1'")),
                             posted ? 3.0 : 0.0);
            EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COALESCE(LoseQty, 0) FROM CKCurrStore WHERE StoreNo = 'W1' "
                                                   "AND GoodsNo = 'G2'")),
                             posted ? 5.0 : 0.0);
        }
        // 30 belts at 4 and 5 more at 7 cost (120 + 35) / 35.
        const double beltCost = b.movesCostPrice && posted ? 155.0 / 35.0 : 4.0;
        // The opening bill puts its 5 belts into W2 while the 30 at 4 lie in W1, so the average is
        // taken over the goods and not per warehouse. The tolerance leaves room for a rounded
        // stored price, as 155 / 35 does not come out even.
        EXPECT_NEAR(number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'G2'")), beltCost, 1e-4);
        // The shirts come in at the price they already cost, so their average stays 10 even when
        // the bill moves cost prices.
        EXPECT_NEAR(number(QStringLiteral("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'G1'")), 10.0, 1e-4);
    }
    // Reads the flag from the stored header and not from the open document, so it shows what
    // reached the database. The table name has to be put into the text, as SQL cannot bind it,
    // while the order number is bound.
    int checkFlag(const StockBill &b, const QString &orderNo)
    {
        return int(number(QStringLiteral("SELECT CheckFlag FROM %1 WHERE OrderNo = :n").arg(b.kind().headerTable),
                          {{QStringLiteral("n"), orderNo}}));
    }

    frame::LoginContext login;
    test::MessageRecorder messages;
};

// The fixture already derives from GoogleTest's Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class StockMoveRoundTrip : public StockMoveBillTest, public ::testing::WithParamInterface<StockBill> {};

TEST_P(StockMoveRoundTrip, AuditAndReversalMoveStockColourSizesAndFiguresBack)
{
    const StockBill &b = GetParam();
    const bills::BillKind kind = b.kind();
    // Created before the save, so the first comparison also proves that saving alone moves no
    // stock.
    test::StockLedger ledger(db());
    auto doc = draft(b);
    ASSERT_TRUE(doc->save());
    // The number is kept now because the reversal makes the document show another bill.
    const QString billNo = doc->orderNo();
    EXPECT_TRUE(ledger.matches());
    expectFigures(b, false);

    const Status audit = bills::AuditBill(*doc, b.postings());
    ASSERT_TRUE(audit) << str(audit.error());
    record(ledger, b, 1);
    EXPECT_TRUE(ledger.matches());
    expectFigures(b, true);
    EXPECT_EQ(checkFlag(b, billNo), 1);

    const Status reversal = bills::InvalidateBill(*doc, b.postings());
    ASSERT_TRUE(reversal) << str(reversal.error());
    // Booking the opposite movement brings the ledger back to its starting point, so the match
    // below means that audit and reversal cancel out exactly, by warehouse, colour and size.
    record(ledger, b, -1);
    EXPECT_TRUE(ledger.matches());
    expectFigures(b, false);
    // The window shows the red copy: audited, negated, with negated colour/size rows.
    const QString copyNo = doc->orderNo();
    EXPECT_NE(copyNo, billNo);
    EXPECT_EQ(doc->header.value(0, QStringLiteral("RedFlag")).toInt(), 1);
    EXPECT_EQ(doc->header.value(0, QStringLiteral("CheckFlag")).toInt(), 1);
    EXPECT_EQ(str(doc->header.value(0, QStringLiteral("Memo")).toString()), str(kind.redMemo.arg(billNo)));
    // The copy carries the draft's cost amount negated, -(3 * 10 + 5 * 7) = -65, and its
    // colour/size rows add up to -(2 + 1) = -3.
    EXPECT_DOUBLE_EQ(doc->header.value(0, QStringLiteral("CKAmount")).toDouble(), -65.0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SUM(Quantity) FROM %1 WHERE OrderNo = :n").arg(kind.csTable),
                            {{QStringLiteral("n"), copyNo}}),
                     -3.0);
    // The original bill stays in the table and is marked as reversed, which is a different record
    // from the copy checked above.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT HasRed FROM %1 WHERE OrderNo = :n").arg(kind.headerTable),
                            {{QStringLiteral("n"), billNo}}),
                     1.0);
}

TEST_P(StockMoveRoundTrip, UnAuditTakesTheAuditBackAndASecondChangeIsRefused)
{
    const StockBill &b = GetParam();
    const bills::BillKind kind = b.kind();
    test::StockLedger ledger(db());
    auto doc = audited(b);
    const QString billNo = doc->orderNo();
    record(ledger, b, 1);

    // The same document is audited a second time. The refusal must come before any posting, or the
    // ledger, which holds the movement once, would no longer match.
    const Status again = bills::AuditBill(*doc, b.postings());
    EXPECT_EQ(str(again.error()), str(kind.texts.audited));
    EXPECT_TRUE(ledger.matches());

    const Status undone = bills::UnAuditBill(*doc, b.postings());
    ASSERT_TRUE(undone) << str(undone.error());
    record(ledger, b, -1);
    EXPECT_TRUE(ledger.matches());
    expectFigures(b, false);
    EXPECT_EQ(checkFlag(b, billNo), 0);

    // The bill is open again after the first un-audit, so a second one has nothing to take back
    // and must not move the stock the other way.
    const Status twice = bills::UnAuditBill(*doc, b.postings());
    EXPECT_EQ(str(twice.error()), str(kind.texts.notAudited));
    EXPECT_TRUE(ledger.matches());
}

TEST_P(StockMoveRoundTrip, ReversingTwiceIsRefused)
{
    const StockBill &b = GetParam();
    auto doc = audited(b);
    const QString billNo = doc->orderNo();
    ASSERT_TRUE(bills::InvalidateBill(*doc, b.postings()));
    test::StockLedger ledger(db());
    // After the reversal the document shows the red copy, so the original has to be opened again
    // for its own second reversal to be tried. The ledger above was created after the first
    // reversal and must stay unchanged.
    ASSERT_TRUE(doc->open(billNo));
    const Status twice = bills::InvalidateBill(*doc, b.postings());
    EXPECT_EQ(str(twice.error()), str(b.kind().texts.reversed));
    EXPECT_TRUE(ledger.matches());
    // Two headers are the original and its one red copy; a third would mean that the refused
    // attempt had still written a bill.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(b.kind().headerTable)), 2.0);
}

// The three constants are defined earlier in this source file and are therefore initialised before
// their copies are taken here. The lambda names each test after its bill, which must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryStockMoveBill, StockMoveRoundTrip, ::testing::Values(Transfer, Opening, Loss),
                         [](const auto &info) { return std::string(info.param.name); });

// Bad input: the save is refused with the bill's message, the header field to correct is
// named, and nothing is stored.
struct BadBill {
    const char *name;
    const StockBill *bill;
    // These values are set over a header that is valid, so what they change is the only reason for
    // the refusal.
    QList<std::pair<QString, QVariant>> header;
    bool withoutLines;
    // Empty when the fault lies in the lines and no header field can be named.
    const char *field;
    const char *message;
};

void PrintTo(const BadBill &c, std::ostream *os) { *os << c.name; }

class StockMoveBadInput : public StockMoveBillTest, public ::testing::WithParamInterface<BadBill> {};

TEST_P(StockMoveBadInput, SaveIsRefusedAndStoresNothing)
{
    const BadBill &c = GetParam();
    auto doc = draft(*c.bill);
    doc->header.first();
    for (const auto &[field, value] : c.header)
        doc->header.setValue(field, value);
    ASSERT_TRUE(doc->header.post());
    if (c.withoutLines) {
        // The rows stay in the bill and only lose their goods, so this shows that lines without a
        // GoodsNo count as no lines at all. Each row is posted before the next becomes current.
        for (int row = 0; row < doc->lines.rowCount(); ++row) {
            doc->lines.setCurrentRow(row);
            doc->lines.setValue(QStringLiteral("GoodsNo"), QVariant());
            ASSERT_TRUE(doc->lines.post());
        }
    }
    const Status saved = doc->save();
    EXPECT_EQ(str(saved.error()), c.message);
    // The save returns just the text, so the check is run once more by itself to learn the field
    // it names.
    const bills::BillCheck failed = c.bill->check(*doc);
    ASSERT_TRUE(failed);
    EXPECT_EQ(str(failed->field), c.field);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.bill->kind().headerTable)), 0.0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.bill->kind().linesTable)), 0.0);
}

// Null and the empty string both count as missing. The field named is the one holding the
// warehouse's name, even where the case clears its number. The loss case that lacks both warehouse
// and date fixes the order of the checks, as the warehouse is reported first.
INSTANTIATE_TEST_SUITE_P(
    EveryCheck, StockMoveBadInput,
    ::testing::Values(
        BadBill{"TransferWithoutDate", &Transfer, {{"OrderDate", QVariant()}}, false, "OrderDate", "Billing date can not be empty!"},
        BadBill{"TransferWithoutOutWarehouse", &Transfer, {{"OutStoreNo", QVariant()}}, false, "OutStoreName",
                "The Out-Warehouse date can not be empty! "},
        BadBill{"TransferWithoutInWarehouse", &Transfer, {{"InStoreNo", ""}}, false, "InStoreName",
                "The In-Warehouse date can not be empty! "},
        BadBill{"TransferIntoTheSameWarehouse", &Transfer, {{"InStoreNo", "W1"}}, false, "InStoreName",
                stock::SameWarehouseText},
        BadBill{"TransferOfBlankLines", &Transfer, {}, true, "", "Bill list can not be empty!  "},
        BadBill{"OpeningWithoutWarehouse", &Opening, {{"StoreName", ""}}, false, "StoreName",
                "Warehouse can not be empty! Please choose warehouse."},
        BadBill{"OpeningOfBlankLines", &Opening, {}, true, "", "Bill list can not be empty! "},
        BadBill{"LossWithoutWarehouseOrDate", &Loss, {{"StoreNo", QVariant()}, {"OrderDate", QVariant()}}, false, "StoreName",
                "Whe Warehouse can not be empty!"},
        BadBill{"LossWithoutDate", &Loss, {{"OrderDate", QVariant()}}, false, "OrderDate", "Billing date can not be empty!"}),
    [](const auto &info) { return std::string(info.param.name); });

// Taking more belts out than the warehouse holds: refused while negative stock is not
// allowed, and then nothing of the change stays, the other warehouse and LoseQty included.
struct Shortage {
    const char *name;
    const StockBill *bill;
    bool minusStorage;
};

void PrintTo(const Shortage &c, std::ostream *os) { *os << c.name; }

class StockMoveShortage : public StockMoveBillTest, public ::testing::WithParamInterface<Shortage> {};

TEST_P(StockMoveShortage, AuditOfMoreThanTheStockFollowsTheMinusStockOption)
{
    const Shortage &c = GetParam();
    // Set before draft() passes the login to the document, so the audit sees the option.
    login.MinusStorage = c.minusStorage;
    auto doc = draft(*c.bill, 50);
    ASSERT_TRUE(doc->save());
    test::StockLedger ledger(db());
    const Status audit = bills::AuditBill(*doc, c.bill->postings());
    if (c.minusStorage) {
        ASSERT_TRUE(audit) << str(audit.error());
        // With negative stock allowed the belts go from 30 to 30 - 50 = -20, and the checks for a
        // refusal further down do not apply.
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT Quantity FROM CKCurrStore WHERE StoreNo = 'W1' AND GoodsNo = 'G2'")),
                         -20.0);
        return;
    }
    EXPECT_EQ(str(audit.error()), str(posting::billStockRefusal(QStringLiteral("Belt"))));
    // The shirt line is covered by the stock, with 3 wanted of 30. The ledger shows that it is not
    // posted alone when the belts fall short.
    EXPECT_TRUE(ledger.matches());
    EXPECT_EQ(checkFlag(*c.bill, doc->orderNo()), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COALESCE(SUM(LoseQty), 0) FROM CKCurrStore")), 0.0);
}

// The opening stock bill has no case because it only brings goods in and cannot run short.
INSTANTIATE_TEST_SUITE_P(TransferAndLoss, StockMoveShortage,
                         ::testing::Values(Shortage{"TransferRefused", &Transfer, false},
                                           Shortage{"LossRefused", &Loss, false},
                                           Shortage{"TransferIntoMinusAllowed", &Transfer, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StockMoveBillTest, ReversalOfGoodsTheInWarehouseNoLongerHoldsIsRefused)
{
    auto doc = audited(Transfer);
    const QString billNo = doc->orderNo();
    // The transfer brought 5 belts into W2; leaving 2 makes it impossible to take 5 back. The
    // ledger is created after this change, so the 2 belts are part of its starting point.
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKCurrStore SET Quantity = 2 WHERE StoreNo = 'W2' AND GoodsNo = 'G2'")));
    test::StockLedger ledger(db());
    const Status reversal = bills::InvalidateBill(*doc, Transfer.postings());
    // A reversal names the quantity still held, here 2, unlike the un-audit in the next test,
    // whose message gives only the goods.
    EXPECT_EQ(str(reversal.error()), str(posting::lineStockRefusal(QStringLiteral("Belt"), 2)));
    EXPECT_TRUE(ledger.matches());
    // The document must still show the original, with no red copy stored and HasRed not set, so
    // that the reversal can be tried again later.
    EXPECT_EQ(doc->orderNo(), billNo);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CKMove")), 1.0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COALESCE(HasRed, 0) FROM CKMove")), 0.0);
}

// The goods go back to the out-warehouse first; the in-warehouse's refusal must undo that too.
TEST_F(StockMoveBillTest, UnAuditOfGoodsTheInWarehouseNoLongerHoldsChangesNothing)
{
    auto doc = audited(Transfer);
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKCurrStore SET Quantity = 2 WHERE StoreNo = 'W2' AND GoodsNo = 'G2'")));
    test::StockLedger ledger(db());
    const Status undone = bills::UnAuditBill(*doc, Transfer.postings());
    EXPECT_EQ(str(undone.error()), str(posting::billStockRefusal(QStringLiteral("Belt"))));
    EXPECT_TRUE(ledger.matches());
    EXPECT_EQ(checkFlag(Transfer, doc->orderNo()), 1);
}

TEST_F(StockMoveBillTest, StoredTransferIntoItsOwnWarehouseIsNotPosted)
{
    // The bill is written straight to the tables with W1 on both sides, since a save through the
    // bill's check would refuse it. The document below gets no validate function either, which
    // leaves the audit as the only place that can stop it.
    test::seedBill(db(), QStringLiteral("CKMove"), QStringLiteral("TR-SAME"), QStringLiteral("W1"),
                   {{QStringLiteral("G2"), 5, 7, {}}}, QStringLiteral("W1"));
    BillDocument doc(db(), login, stock::StockTransferKind());
    ASSERT_TRUE(doc.open(QStringLiteral("TR-SAME")));
    test::StockLedger ledger(db());
    const Status audit = bills::AuditBill(doc, Transfer.postings());
    EXPECT_EQ(str(audit.error()), stock::SameWarehouseText);
    EXPECT_TRUE(ledger.matches());
    EXPECT_EQ(checkFlag(Transfer, QStringLiteral("TR-SAME")), 0);
}

} // namespace
