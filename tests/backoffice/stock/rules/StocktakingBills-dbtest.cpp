/*
 * Tests the stocktaking bills against a real database: the count bill that is filled and audited
 * by itself, and the whole-warehouse bill whose counts arrive through separate input bills. In
 * both, a line holds the book quantity, the counted quantity and their difference, and the audit
 * posts the differences. Helpers build the bills and answer the questions an audit asks, while a
 * StockLedger created beforehand tells which stock movements are expected. For the whole-warehouse
 * bill the order matters: begin the check, save and audit the inputs, then audit the whole bill.
 */
#include "backoffice/stock/rules/stocktaking/CountHeader.h"
#include "backoffice/stock/rules/stocktaking/CountInput.h"
#include "backoffice/stock/rules/stocktaking/CountLines.h"
#include "backoffice/stock/rules/stocktaking/CountPostings.h"
#include "backoffice/stock/rules/stocktaking/RepeatedCount.h"
#include "backoffice/stock/rules/stocktaking/StocktakingKinds.h"
#include "backoffice/stock/rules/stocktaking/WholeCountFill.h"
#include "StockBillTestBase.h"

using namespace tvx;
using stock::CountMethod;
using stock::RepeatedCount;

namespace {

const QString W1 = QStringLiteral("W1");
const QString G1 = QStringLiteral("G1");
const QString G2 = QStringLiteral("G2");

// The counted figure of one colour and size, which goes to RealQuantity on a count bill and to
// Quantity on a count-input bill.
struct Count {
    QString colorNo;
    QString sizeNo;
    double counted;
};

class StocktakingTest : public test::StockBillTestBase {
protected:
    // A first-method line of `goodsNo` booked now and counted as `counts` (colour/size rows)
    // or as `counted` (a goods counted as a whole).
    void countLine(bills::BillDocument &bill, int serialNo, const QString &goodsNo, const QList<Count> &counts,
                   double counted = 0)
    {
        appendLine(bill, serialNo, goodsNo);
        // Books the line before anything is counted: it writes the book quantity and adds the
        // colour/size rows that the loop below searches. A colour and size without such a row
        // fails the test.
        const auto book = stock::FillBookQuantity(db(), W1, bill.lines, bill.colorSizes);
        ASSERT_TRUE(book) << str(book.error());
        double total = counts.isEmpty() ? counted : 0;
        for (const Count &c : counts) {
            bool found = false;
            // The search stops as soon as a row matches, which leaves that row current for the
            // writes that follow. The serial number is part of the match because two lines of the
            // same goods each have their own rows.
            for (int row = 0; row < bill.colorSizes.rowCount() && !found; ++row) {
                bill.colorSizes.setCurrentRow(row);
                found = bill.colorSizes.value(QStringLiteral("SerialNo")).toInt() == serialNo
                    && bill.colorSizes.text(QStringLiteral("ColorNo")) == c.colorNo
                    && bill.colorSizes.text(QStringLiteral("SizeNo")) == c.sizeNo;
            }
            ASSERT_TRUE(found) << str(c.colorNo) << "/" << str(c.sizeNo);
            bill.colorSizes.setValue(QStringLiteral("RealQuantity"), c.counted);
            ASSERT_TRUE(bill.colorSizes.post());
            total += c.counted;
        }
        // Makes the line current again by its number, so the total lands on it wherever the steps
        // above left the cursor.
        ASSERT_TRUE(bill.lines.locate(QStringLiteral("SerialNo"), serialNo));
        bill.lines.setValue(QStringLiteral("RealQuantity"), total);
        // Works out the differences from the counts, so it has to follow the RealQuantity set
        // above. Shirts counted 8, 10 and 11 against a book of 30 give 29 - 30 = -1.
        ASSERT_TRUE(stock::RecountLine(bill.lines, bill.colorSizes));
        ASSERT_TRUE(bill.lines.post());
    }
    std::unique_ptr<bills::BillDocument> savedCount(const QList<Count> &shirt)
    {
        auto bill = newBill(stock::CountBillKind());
        bill->validate = &stock::ValidateCountBill;
        countLine(*bill, 1, G1, shirt);
        const Status saved = bill->save();
        EXPECT_TRUE(saved) << str(saved.error());
        return bill;
    }
    // Stands in for the two questions an audit may ask. No method means that the user cancelled
    // the first one. The second receives the names of the goods whose stock has moved since the
    // count, copies them to `movedAsked` if given, and answers `postMoved`; the list must outlive
    // the returned object.
    static stock::CountQuestions answers(std::optional<CountMethod> method, QStringList *movedAsked = nullptr,
                                         bool postMoved = true)
    {
        return {[method] { return method; },
                [movedAsked, postMoved](const QStringList &goods) {
                    if (movedAsked)
                        *movedAsked = goods;
                    return postMoved;
                }};
    }
    int checkFlag(const char *table, const QString &orderNo)
    {
        return int(number(QStringLiteral("SELECT COALESCE(CheckFlag, 0) FROM %1 WHERE OrderNo = '%2'")
                              .arg(QLatin1String(table), orderNo)));
    }
};

class CountMethodTest : public StocktakingTest, public ::testing::WithParamInterface<CountMethod> {};

TEST_P(CountMethodTest, auditPostsTheCountAndUnauditTakesItBack)
{
    // Shirt counted R/S 8, R/M 10, B/S 11; the belt (30) is not on the bill.
    auto bill = savedCount({{"R", "S", 8}, {"R", "M", 10}, {"B", "S", 11}});
    // One shirt fewer than the book at a cost of 10 gives -10. It is the only count bill in the
    // table, so the query needs no number.
    ASSERT_DOUBLE_EQ(number(QStringLiteral("SELECT Amount FROM CKCheck")), -10.0);
    test::StockLedger ledger(db());
    const Status audited = bills::AuditBill(*bill, stock::CountBillPostings(answers(GetParam())));
    ASSERT_TRUE(audited) << str(audited.error());
    ledger.post(W1, G1, "R", "S", -2);
    ledger.post(W1, G1, "B", "S", 1);
    // The complete method treats goods missing from the bill as counted at zero, so all 30 belts
    // go. The partial method leaves them alone. Red medium matches its book of 10 and moves under
    // neither.
    if (GetParam() == CountMethod::Complete)
        ledger.post(W1, G2, -30);
    EXPECT_TRUE(ledger.matches());
    EXPECT_EQ(checkFlag("CKCheck", bill->orderNo()), 1);

    const Status unaudited = bills::UnAuditBill(*bill, stock::CountBillPostings(answers(GetParam())));
    ASSERT_TRUE(unaudited) << str(unaudited.error());
    // This ledger starts from the stock as it is now, so the return to the old quantities is shown
    // by the two figures that follow.
    EXPECT_TRUE(test::StockLedger(db()).matches());
    EXPECT_DOUBLE_EQ(stock("G1"), 30);
    EXPECT_DOUBLE_EQ(stock("G2"), 30);
}

INSTANTIATE_TEST_SUITE_P(Methods, CountMethodTest, ::testing::Values(CountMethod::Partial, CountMethod::Complete));

TEST_F(StocktakingTest, bookQuantityComesFromColorSizeStockOrGoodsStock)
{
    auto bill = newBill(stock::CountBillKind());
    // No colour or size is counted, so the line's count is 0 and its difference is the whole book,
    // 0 - 30 = -30.
    countLine(*bill, 1, G1, {});
    countLine(*bill, 2, G2, {}, 28);
    // Goods without stock are not an error: the book quantity is simply 0.
    appendLine(*bill, 3, QStringLiteral("G9"));
    const auto none = stock::FillBookQuantity(db(), W1, bill->lines, bill->colorSizes);
    ASSERT_TRUE(none);
    EXPECT_DOUBLE_EQ(*none, 0);
    const db::DataSet &lines = bill->lines;
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("AccountQuantity")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("Quantity")).toDouble(), -30);
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("Quantity")).toDouble(), -2);
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("CKAmount")).toDouble(),
                     -2 * lines.value(1, QStringLiteral("CKPrice")).toDouble());
    // Three colour/size rows for the shirt, none for the belt kept as a whole.
    EXPECT_EQ(bill->colorSizes.rowCount(), 3);
}

TEST_F(StocktakingTest, cancelledOrRefusedQuestionsLeaveTheBillUnaudited)
{
    auto bill = savedCount({{"R", "S", 8}, {"R", "M", 10}, {"B", "S", 10}});
    test::StockLedger ledger(db());
    // A cancelled audit is told apart from a failed one, so a caller can stay silent where an
    // error would need a message.
    EXPECT_TRUE(bills::WasCancelled(bills::AuditBill(*bill, stock::CountBillPostings(answers(std::nullopt)))));
    EXPECT_EQ(checkFlag("CKCheck", bill->orderNo()), 0);

    // Two shirts sold since the count: the audit names the goods and stops when told so.
    run(QStringLiteral("UPDATE CKCurrStore SET Quantity = 28 WHERE GoodsNo = 'G1'"));
    // Both tables are changed so that they still agree: 10 + 8 + 10 = 28. Red medium is the size
    // that was sold.
    run(QStringLiteral("UPDATE CKCurrStoreCS SET Quantity = 8 WHERE GoodsNo = 'G1' AND ColorNo = 'R' AND SizeNo = 'M'"));
    test::StockLedger moved(db());
    QStringList asked;
    EXPECT_TRUE(bills::WasCancelled(
        bills::AuditBill(*bill, stock::CountBillPostings(answers(CountMethod::Partial, &asked, false)))));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Shirt")});
    EXPECT_EQ(checkFlag("CKCheck", bill->orderNo()), 0);
    EXPECT_TRUE(moved.matches());

    // Emptied so that the next comparison cannot pass on the answer left from the refused attempt.
    asked.clear();
    ASSERT_TRUE(bills::AuditBill(*bill, stock::CountBillPostings(answers(CountMethod::Partial, &asked, true))));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Shirt")});
    // The difference fixed at the count is posted, not a new one against today's stock. Red small
    // was counted 8 against 10 and loses 2, while red medium was counted 10 against 10 and does
    // not move, though only 8 are left.
    moved.post(W1, G1, "R", "S", -2);
    EXPECT_TRUE(moved.matches());
}

struct MergeCase {
    RepeatedCount choice;
    double counted;         // the line left
    double redSmall;        // its R/S count
    double blueSmall;       // its B/S count
};

class RepeatedCountTest : public StocktakingTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(RepeatedCountTest, oneLinePerGoodsAndColorSizeIsLeft)
{
    auto bill = newBill(stock::CountBillKind());
    countLine(*bill, 1, G1, {{"R", "S", 4}});
    countLine(*bill, 2, G1, {{"R", "S", 5}, {"B", "S", 2}});
    // Rows count from 0 and serial numbers from 1, so the line in row 1, serial 2, finds its
    // earlier twin in row 0.
    ASSERT_EQ(stock::EarlierLineOfGoods(*bill, 1), 0);
    const Status merged = stock::MergeRepeatedCount(*bill, 1, 0, GetParam().choice);
    ASSERT_TRUE(merged) << str(merged.error());
    ASSERT_EQ(bill->lines.rowCount(), 1);
    EXPECT_DOUBLE_EQ(bill->lines.value(0, QStringLiteral("RealQuantity")).toDouble(), GetParam().counted);
    // The book quantity must not be added up along with the counts. Adding 4 and 7 gives 11
    // counted and a difference of 11 - 30 = -19, still against one book of 30.
    EXPECT_DOUBLE_EQ(bill->lines.value(0, QStringLiteral("Quantity")).toDouble(), GetParam().counted - 30);
    const int kept = bill->lines.value(0, QStringLiteral("SerialNo")).toInt();
    // Adding and overwriting both keep the later line, serial 2; cancelling drops it and keeps
    // serial 1.
    EXPECT_EQ(kept, GetParam().choice == RepeatedCount::Cancel ? 1 : 2);
    QSet<QString> seen;
    for (int row = 0; row < bill->colorSizes.rowCount(); ++row) {
        const db::DataSet &cs = bill->colorSizes;
        // Every remaining row must belong to the line that was kept, or rows of the dropped line
        // would be left without an owner.
        ASSERT_EQ(cs.value(row, QStringLiteral("SerialNo")).toInt(), kept);
        const QString key = cs.value(row, QStringLiteral("ColorNo")).toString() + cs.value(row, QStringLiteral("SizeNo")).toString();
        EXPECT_FALSE(seen.contains(key)) << str(key);
        seen.insert(key);
        const double counted = cs.value(row, QStringLiteral("RealQuantity")).toDouble();
        if (key == QStringLiteral("RS")) {
            EXPECT_DOUBLE_EQ(counted, GetParam().redSmall);
        } else if (key == QStringLiteral("BS")) {
            EXPECT_DOUBLE_EQ(counted, GetParam().blueSmall);
        }
        EXPECT_DOUBLE_EQ(cs.value(row, QStringLiteral("Quantity")).toDouble(),
                         counted - cs.value(row, QStringLiteral("AccountQuantity")).toDouble());
    }
    // Red medium was not counted on either line, yet its row has to survive the merge beside red
    // small and blue small.
    EXPECT_EQ(seen.size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Choices, RepeatedCountTest,
                         ::testing::Values(MergeCase{RepeatedCount::AddToEarlier, 11, 9, 2},
                                           MergeCase{RepeatedCount::Overwrite, 7, 5, 2},
                                           MergeCase{RepeatedCount::Cancel, 4, 4, 0}));

class WholeCountTest : public StocktakingTest {
protected:
    // No save is called here: beginning the check stores the bill itself, so validate has to be
    // set before it. The empty function means that no progress is reported.
    std::unique_ptr<bills::BillDocument> begunWholeCount()
    {
        auto bill = newBill(stock::WholeCountBillKind());
        bill->validate = &stock::ValidateWholeCountBill;
        const Status begun = stock::BeginWholeCheck(*bill, {});
        EXPECT_TRUE(begun) << str(begun.error());
        return bill;
    }
    // A count-input bill of the whole-warehouse bill; the save's result.
    Status inputCount(const QString &wholeNo, const QString &goodsNo, double quantity, const QList<Count> &counts,
                      bool audit, QString *orderNo = nullptr)
    {
        auto bill = newBill(stock::CountInputBillKind());
        bill->validate = &stock::ValidateCountInput;
        bill->header.first();
        bill->header.setValue(QStringLiteral("WholeOrderNo"), wholeNo);
        // Clears the warehouse that newBill() set, so that the stored one can only come from the
        // whole-warehouse bill.
        bill->header.setValue(QStringLiteral("StoreNo"), QVariant());
        EXPECT_TRUE(bill->header.post());
        appendLine(*bill, 1, goodsNo);
        // An input bill has its count in Quantity, with no book quantity beside it; the comparison
        // is left to the whole-warehouse bill.
        bill->lines.setValue(QStringLiteral("Quantity"), quantity);
        EXPECT_TRUE(bill->lines.post());
        for (const Count &c : counts) {
            EXPECT_TRUE(bill->colorSizes.append());
            bill->colorSizes.setValue(QStringLiteral("OrderNo"), bill->header.value(0, QStringLiteral("OrderNo")));
            bill->colorSizes.setValue(QStringLiteral("SerialNo"), 1);
            bill->colorSizes.setValue(QStringLiteral("ColorNo"), c.colorNo);
            bill->colorSizes.setValue(QStringLiteral("SizeNo"), c.sizeNo);
            bill->colorSizes.setValue(QStringLiteral("Quantity"), c.counted);
            EXPECT_TRUE(bill->colorSizes.post());
        }
        // A refused save is handed back as it is, and `orderNo` is then left untouched.
        if (Status st = bill->save(); !st)
            return st;
        if (orderNo)
            *orderNo = bill->orderNo();
        return audit ? bills::AuditBill(*bill, stock::CountInputPostings()) : Status();
    }
    static std::function<bool(const QStringList &)> postAnyway()
    {
        return [](const QStringList &) { return true; };
    }
};

TEST_F(WholeCountTest, beginCheckFillsEveryStockedGoodsOnceWithItsBook)
{
    auto bill = begunWholeCount();
    ASSERT_TRUE(bill->isStored());
    int reports = 0;
    // The check is begun a second time on a bill that is already filled, and the two lines
    // expected below show that it fills afresh and does not append.
    ASSERT_TRUE(stock::BeginWholeCheck(*bill, [&](int done, int total) {
        ++reports;
        EXPECT_EQ(total, 2);
        return done <= total;
    }));
    // Progress came once for the two goods, so it is not reported for each one.
    EXPECT_EQ(reports, 1);
    const db::DataSet &lines = bill->lines;
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.value(0, QStringLiteral("GoodsNo")).toString(), G1);
    EXPECT_DOUBLE_EQ(lines.value(0, QStringLiteral("AccountQuantity")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("Quantity")).toDouble(), -30);
    EXPECT_DOUBLE_EQ(lines.value(1, QStringLiteral("CKAmount")).toDouble(), -120);
    EXPECT_EQ(bill->colorSizes.rowCount(), 3);
    // Nothing is counted yet, so the whole book is missing: 30 shirts at 10 and 30 belts at 4 give
    // -(300 + 120) = -420.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT Amount FROM CKWholeCheck")), -420);
    EXPECT_FALSE(bill->header.value(0, QStringLiteral("BeginTime")).toString().isEmpty());

    // Called off from the progress: the new bill is not written at all.
    auto other = newBill(stock::WholeCountBillKind());
    // Answering false stops the fill. The count of 1 below is the bill begun at the top of the
    // test.
    EXPECT_TRUE(bills::WasCancelled(stock::BeginWholeCheck(*other, [](int, int) { return false; })));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CKWholeCheck")), 1);

    auto noStore = newBill(stock::WholeCountBillKind());
    noStore->header.setValue(QStringLiteral("StoreNo"), QVariant());
    EXPECT_EQ(stock::BeginWholeCheck(*noStore, {}).error(), QString::fromUtf8(stock::NoWholeCountStoreText));
}

TEST_F(WholeCountTest, auditTotalsTheAuditedInputsAndPostsTheDifferences)
{
    auto whole = begunWholeCount();
    const QString wholeNo = whole->orderNo();
    ASSERT_TRUE(inputCount(wholeNo, G1, 9, {{"R", "S", 4}, {"B", "S", 5}}, true));
    ASSERT_TRUE(inputCount(wholeNo, G1, 3, {{"R", "S", 3}}, true));
    QString open;
    // This input is saved but left unaudited on purpose, to block the first audit of the whole
    // bill.
    ASSERT_TRUE(inputCount(wholeNo, G2, 31, {}, false, &open));
    // The input bill counts in the warehouse of its whole-warehouse bill.
    const auto inputStore = db().scalar(QStringLiteral("SELECT StoreNo FROM CKSaveCheck WHERE OrderNo = :No"), {{"No", open}});
    ASSERT_TRUE(inputStore);
    EXPECT_EQ(inputStore->toString(), W1);

    // One input bill is still open: nothing of the audit stays, not even the totals.
    test::StockLedger ledger(db());
    EXPECT_EQ(bills::AuditBill(*whole, stock::WholeCountPostings(postAnyway())).error(),
              QString::fromUtf8(stock::OpenCountInputText));
    EXPECT_EQ(checkFlag("CKWholeCheck", wholeNo), 0);
    // The audit adds up the inputs before it can post, so a sum of 0 shows that those totals were
    // rolled back with the refusal.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SUM(RealQuantity) FROM CKWholeCheckDetail")), 0);
    EXPECT_TRUE(ledger.matches());

    bills::BillDocument input(db(), login, stock::CountInputBillKind());
    ASSERT_TRUE(input.open(open));
    ASSERT_TRUE(bills::AuditBill(input, stock::CountInputPostings()));
    const Status audited = bills::AuditBill(*whole, stock::WholeCountPostings(postAnyway()));
    ASSERT_TRUE(audited) << str(audited.error());
    // The audited inputs add up to red small 4 + 3 = 7, blue small 5 and no red medium. Against 10
    // each that is -3, -5 and -10, while 31 belts against 30 give +1.
    ledger.post(W1, G1, "R", "S", -3);
    ledger.post(W1, G1, "R", "M", -10);
    ledger.post(W1, G1, "B", "S", -5);
    ledger.post(W1, G2, 1);
    EXPECT_TRUE(ledger.matches());
    EXPECT_FALSE(whole->header.value(0, QStringLiteral("EndTime")).toString().isEmpty());

    // The audited whole-warehouse bill takes no more counts, and its counts stay as they are.
    EXPECT_EQ(inputCount(wholeNo, G2, 1, {}, false).error(), stock::ClosedWholeCountText(wholeNo));
    // Taking back an input would change a total that has already been posted, so it is refused
    // until the whole bill itself is un-audited.
    const Status reopened = bills::UnAuditBill(input, stock::CountInputPostings());
    EXPECT_EQ(reopened.error(), stock::ClosedWholeCountText(wholeNo)) << str(reopened.error());
    const auto offered = stock::OpenWholeCounts(db());
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->isEmpty());

    const Status unaudited = bills::UnAuditBill(*whole, stock::WholeCountPostings(postAnyway()));
    ASSERT_TRUE(unaudited) << str(unaudited.error());
    // The un-audit has to clear the end time that the audit set, as well as return the stock.
    EXPECT_TRUE(whole->header.value(0, QStringLiteral("EndTime")).isNull());
    EXPECT_DOUBLE_EQ(stock("G1"), 30);
    EXPECT_DOUBLE_EQ(stock("G2"), 30);
    EXPECT_TRUE(test::stockIsConsistent(db()));
}

TEST_F(WholeCountTest, countInputNeedsItsWholeWarehouseBill)
{
    EXPECT_EQ(inputCount(QString(), G2, 1, {}, false).error(), QString::fromUtf8(stock::NoWholeCountText));
    // A number that does not exist gets the same answer as a bill that is already closed.
    EXPECT_EQ(inputCount(QStringLiteral("WC-NONE"), G2, 1, {}, false).error(),
              stock::ClosedWholeCountText(QStringLiteral("WC-NONE")));
    auto whole = begunWholeCount();
    // Without a single input the audit is refused; otherwise every goods would be posted as
    // counted at zero.
    EXPECT_EQ(bills::AuditBill(*whole, stock::WholeCountPostings(postAnyway())).error(),
              QString::fromUtf8(stock::NoCountInputText));
    // Neither of the refused inputs above may have been stored.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT COUNT(*) FROM CKSaveCheck")), 0);
}

} // namespace
