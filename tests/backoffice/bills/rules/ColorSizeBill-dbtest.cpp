/*
 * Runs a bill with its header, lines and colour/size rows against a test database: saving,
 * reopening, deleting, auditing, reversing and reading header fields by number. A test takes the
 * bill kind, goods and table names from the gb helpers, fills a BillDocument through addLine or
 * savedBill, and then mostly checks the stored tables with plain SQL, so that a mistake in the
 * document cannot hide itself. Colour/size rows belong to a line through SerialNo, and the three
 * tables are expected to change together or not at all. SetUp has to make the book before a test
 * uses db().
 */
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillFields.h"
#include "backoffice/bills/rules/BillStateChange.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/GoodsBillFixture.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

using namespace tvx;
using bills::BillDocument;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

namespace gb = test::goodsbill;

class ColorSizeBillTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_book.made()) << str(m_book.made().error()); }
    db::Connection &db() { return m_book.db(); }
    // A failed query gives -1 besides the reported failure, so it cannot be mistaken for an empty
    // table.
    int count(const QString &table)
    {
        auto n = db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        EXPECT_TRUE(n) << str(n.error());
        return n ? n->toInt() : -1;
    }
    // All cells go into the first colour, so the rows of one line differ by size alone. The price
    // is fixed at 10, which makes the bill's Amount ten times its pieces. The ASSERT in here ends
    // this helper but not the test that called it.
    void addLine(BillDocument &bill, int serial, const QString &goods, const QList<QPair<QString, int>> &sizes)
    {
        QList<gb::Cell> cells;
        for (const auto &[size, quantity] : sizes)
            cells.append({gb::Colors[0], size, double(quantity)});
        const Status added = gb::AddLine(bill, serial, goods, 10, cells);
        ASSERT_TRUE(added) << str(added.error());
    }

    // A stored bill: a plain line of 2 and a line of 1 + 2 in colours and sizes.
    std::unique_ptr<BillDocument> savedBill()
    {
        // The amount comes to 2 * 4 + 3 * 20 = 68, and the reversal and audit tests rely on that
        // number. EXPECT is used because ASSERT needs a function that returns void.
        auto bill = std::make_unique<BillDocument>(db(), login, gb::Kind());
        EXPECT_TRUE(bill->startNew());
        EXPECT_TRUE(gb::AddLine(*bill, 1, gb::PlainGoods, 4, {}, 2));
        EXPECT_TRUE(gb::AddLine(*bill, 2, gb::ColorSizeGoods, 20,
                                {{gb::Colors[0], gb::Sizes[0], 1}, {gb::Colors[1], gb::Sizes[2], 2}}));
        const Status saved = bill->save();
        EXPECT_TRUE(saved) << str(saved.error());
        return bill;
    }
    double number(const QString &sql)
    {
        auto v = db().scalar(sql);
        EXPECT_TRUE(v) << str(v.error());
        return v ? v->toDouble() : -1;
    }

    test::GoodsBillBook m_book;
    test::MessageRecorder messages;
    // This refers to the context inside the book, so a default set through it is a change to the
    // book's own login. m_book has to stay declared above it, because members are initialised in
    // order of declaration.
    frame::LoginContext &login = m_book.login;
};

TEST_F(ColorSizeBillTest, ThreeTablesAreSavedResavedAndDeletedTogether)
{
    BillDocument bill(db(), login, gb::Kind());
    ASSERT_TRUE(bill.startNew());
    EXPECT_EQ(bill.header.value(0, "StoreNo").toString(), gb::Warehouse);
    EXPECT_EQ(bill.header.value(0, "Operator").toString(), QStringLiteral("Ann"));
    addLine(bill, 1, gb::ColorSizeGoods, {{gb::Sizes[0], 2}, {gb::Sizes[1], 3}});
    addLine(bill, 2, "", {});
    addLine(bill, 3, gb::ColorSizeGoods, {{gb::Sizes[0], 1}});
    Status saved = bill.save();
    ASSERT_TRUE(saved) << str(saved.error());
    EXPECT_EQ(count(gb::HeaderTable), 1);
    EXPECT_EQ(count(gb::LinesTable), 2) << "the line without goods is blank";
    EXPECT_EQ(count(gb::CsTable), 3);
    // Joining through line and header counts just those colour/size rows whose OrderNo and
    // SerialNo meet a stored line, so a row left under another number would lower the 3.
    auto joined = db().scalar(QStringLiteral(
        "SELECT COUNT(*) FROM CKJHCheckDetailCS c JOIN CKJHCheckDetail d ON d.OrderNo = c.OrderNo AND d.SerialNo = c.SerialNo "
        "JOIN CKJHCheck h ON h.OrderNo = d.OrderNo"));
    EXPECT_EQ(joined.valueOr(-1).toInt(), 3) << "every row carries the taken number";
    // Six pieces at 10: (2 + 3 + 1) * 10 = 60.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT Amount FROM CKJHCheck")).valueOr(-1).toDouble(), 60);

    // A second document loads the bill from the tables, so the resave starts from stored rows and
    // not from those typed above.
    BillDocument reopened(db(), login, gb::Kind());
    ASSERT_TRUE(reopened.open(bill.orderNo()));
    ASSERT_EQ(reopened.colorSizes.rowCount(), 3);
    reopened.colorSizes.first();
    ASSERT_TRUE(reopened.colorSizes.deleteCurrent());
    saved = reopened.save();
    ASSERT_TRUE(saved) << str(saved.error());
    // One colour/size row goes, from 3 to 2, while the line it belonged to stays.
    EXPECT_EQ(count(gb::LinesTable), 2);
    EXPECT_EQ(count(gb::CsTable), 2);

    // An audited bill keeps all its rows.
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKJHCheck SET CheckFlag = 1")));
    const Status refused = reopened.remove();
    EXPECT_EQ(refused.error(), QStringLiteral("Deleting bill has failed!The reason:") + QString::fromUtf8(bills::AuditedColorSizeBillText));
    EXPECT_EQ(count(gb::CsTable), 2);
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKJHCheck SET CheckFlag = 0")));
    const Status removed = reopened.remove();
    ASSERT_TRUE(removed) << str(removed.error());
    EXPECT_EQ(count(gb::HeaderTable) + count(gb::LinesTable) + count(gb::CsTable), 0);
}

TEST_F(ColorSizeBillTest, DictionaryKeyWithoutSqlOpensNothing)
{
    // The kind is a copy, so the wrong key stays within this test.
    bills::BillKind kind = gb::Kind();
    kind.csKey = QStringLiteral("SQLMissing");
    BillDocument bill(db(), login, kind);
    EXPECT_FALSE(bill.open(QStringLiteral("JH1")));
    // Starting a new bill needs no stored number, so this failure comes from the missing key and
    // not from an unknown bill.
    EXPECT_FALSE(bill.startNew());
    EXPECT_TRUE(bill.header.isEmpty());
}

TEST_F(ColorSizeBillTest, FailingColorSizeInsertLeavesNothing)
{
    BillDocument bill(db(), login, gb::Kind());
    ASSERT_TRUE(bill.startNew());
    addLine(bill, 1, gb::ColorSizeGoods, {{gb::Sizes[0], 2}});
    addLine(bill, 2, gb::ColorSizeGoods, {{gb::Sizes[1], 1}});
    // The last row's insert fails: it names no size.
    bill.colorSizes.last();
    bill.colorSizes.setValue(QStringLiteral("SizeNo"), QVariant());
    ASSERT_TRUE(bill.colorSizes.post());
    const Status saved = bill.save();
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().startsWith(QStringLiteral("Saving bill has failed!Reason: "))) << str(saved.error());
    // The bill also held two lines and one good colour/size row, so zero in all three tables means
    // the save is undone as a whole.
    EXPECT_EQ(count(gb::HeaderTable) + count(gb::LinesTable) + count(gb::CsTable), 0);
    EXPECT_FALSE(bill.isStored());
}

TEST_F(ColorSizeBillTest, DeletedLineTakesItsColorSizeRows)
{
    BillDocument bill(db(), login, gb::Kind());
    ASSERT_TRUE(bill.startNew());
    addLine(bill, 1, gb::ColorSizeGoods, {{gb::Sizes[0], 2}, {gb::Sizes[1], 1}});
    addLine(bill, 2, gb::ColorSizeGoods, {{gb::Sizes[2], 4}});
    // removeCurrentLine works on the row the lines stand on, hence the move to the first one.
    bill.lines.first();
    bill.removeCurrentLine();
    ASSERT_EQ(bill.lines.rowCount(), 1);
    ASSERT_EQ(bill.colorSizes.rowCount(), 1);
    EXPECT_EQ(bill.colorSizes.value(0, "SerialNo").toInt(), 2);
}

// The workstation's defaults are the records as they stand: names come along, and a record
// stopped since leaves the warehouse as it was and the supplier empty.
TEST_F(ColorSizeBillTest, NewBillTakesTheActiveDefaults)
{
    // The default has to be in the login before startNew, which copies it into the header.
    login.DefaultSupplierNo = gb::Supplier;
    BillDocument bill(db(), login, gb::Kind());
    ASSERT_TRUE(bill.startNew());
    EXPECT_EQ(bill.header.value(0, "StoreName").toString(), QStringLiteral("Bill warehouse"));
    EXPECT_EQ(bill.header.value(0, "SupplierNo").toString(), gb::Supplier);
    EXPECT_EQ(bill.header.value(0, "SupplierName").toString(), QStringLiteral("Bill supplier"));

    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE JBStore SET StopFlag = 1")));
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE JBSupplier SET StopFlag = 1")));
    // Starting again on the same document looks the records up afresh: both numbers are now null
    // although DefaultSupplierNo is still set.
    ASSERT_TRUE(bill.startNew());
    EXPECT_TRUE(bill.header.value(0, "StoreNo").isNull());
    EXPECT_TRUE(bill.header.value(0, "SupplierNo").isNull());
    EXPECT_EQ(bill.header.value(0, "SupplierName").toString(), QString());
}

TEST_F(ColorSizeBillTest, ReversalCopiesEveryRowNegated)
{
    auto bill = savedBill();
    ASSERT_TRUE(bills::AuditBill(*bill, {}));
    // The number is taken before the reversal because InvalidateBill leaves the document standing
    // on the new copy.
    const QString original = bill->orderNo();
    const Status reversed = bills::InvalidateBill(*bill, {});
    ASSERT_TRUE(reversed) << str(reversed.error());
    const QString copy = bill->orderNo();
    ASSERT_NE(copy, original);
    const db::Params copyNo{{"OrderNo", copy}};
    auto sum = [&](const char *sql) {
        auto v = db().scalar(QString::fromLatin1(sql), copyNo);
        return v ? v->toDouble() : -1;
    };
    EXPECT_DOUBLE_EQ(sum("SELECT COUNT(*) FROM CKJHCheckDetail WHERE OrderNo = :OrderNo"), 2);
    // The lines held 2 and 3 pieces, giving -5. The next check gives -3, as the plain line has no
    // colour/size rows.
    EXPECT_DOUBLE_EQ(sum("SELECT SUM(Quantity) FROM CKJHCheckDetail WHERE OrderNo = :OrderNo"), -5);
    EXPECT_DOUBLE_EQ(sum("SELECT SUM(Quantity) FROM CKJHCheckDetailCS WHERE OrderNo = :OrderNo"), -3);
    EXPECT_DOUBLE_EQ(sum("SELECT Amount FROM CKJHCheck WHERE OrderNo = :OrderNo"), -68);
    EXPECT_EQ(number(QStringLiteral("SELECT HasRed FROM CKJHCheck WHERE OrderNo = '%1'").arg(original)), 1);
}

// A posting the operator called off changes nothing and tells nothing.
TEST_F(ColorSizeBillTest, CancelledPostingLeavesTheBillUnaudited)
{
    auto bill = savedBill();
    // The first hook stands for the posting step, and its result decides whether the audit goes
    // through.
    const Status audited = bills::AuditBill(*bill, {[](BillDocument &) { return bills::Cancelled(); }, {}, {}});
    EXPECT_TRUE(bills::WasCancelled(audited));
    // COALESCE lets a flag that is still null count as not audited.
    EXPECT_EQ(number(QStringLiteral("SELECT COALESCE(CheckFlag, 0) FROM CKJHCheck")), 0);
    EXPECT_FALSE(bills::WasCancelled(Status::failure(QStringLiteral("no"))));
}

// Bills that post what is stored read it again; the others post what the window shows.
TEST_F(ColorSizeBillTest, AuditPostsStoredOrShownBillByKind)
{
    for (const bool reload : {true, false}) {
        // Each pass starts from reset tables, so the bill saved in the first pass does not stay
        // around for the second.
        ASSERT_TRUE(db().executeScript(gb::ResetScript()));
        auto saved = savedBill();
        bills::BillKind kind = gb::Kind();
        kind.reloadBeforeAudit = reload;
        BillDocument shown(db(), login, kind);
        ASSERT_TRUE(shown.open(saved->orderNo()));
        shown.header.first();
        // The amount is changed in the document and not saved, so the stored 68 and the shown 1
        // differ and tell which one reached the posting.
        shown.header.setValue(QStringLiteral("Amount"), 1);
        ASSERT_TRUE(shown.header.post());
        double posted = 0;
        ASSERT_TRUE(bills::AuditBill(shown, {[&](BillDocument &b) {
            posted = b.header.value(0, "Amount").toDouble();
            return Status();
        }, {}, {}}));
        EXPECT_DOUBLE_EQ(posted, reload ? 68 : 1) << "reload " << reload;
    }
}

TEST_F(ColorSizeBillTest, HeaderFieldsAndFlagsByNumber)
{
    auto bill = savedBill();
    const QString no = bill->orderNo();
    // The apostrophe checks that the value survives being put into SQL. Mind the order of
    // arguments: the setter takes the value before the field, while the getter takes the field
    // before the number.
    ASSERT_TRUE(bills::SetBillFieldValue(db(), gb::HeaderTable, no, QStringLiteral("it's paid"), QStringLiteral("Memo")));
    EXPECT_EQ(bills::GetBillFieldValue(db(), gb::HeaderTable, QStringLiteral("Memo"), no).valueOr({}), QStringLiteral("it's paid"));
    // An unknown number gives an empty value and no error; a failure would show up as the question
    // mark.
    EXPECT_EQ(bills::GetBillFieldValue(db(), gb::HeaderTable, QStringLiteral("Memo"), QStringLiteral("none")).valueOr(QStringLiteral("?")),
              QString());
    // The fallback is the opposite of the expected flag here and below, so a failed read cannot
    // pass as the right answer.
    EXPECT_FALSE(bills::GetBillFlag(db(), gb::HeaderTable, QStringLiteral("CheckFlag"), no).valueOr(true));
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKJHCheck SET CheckFlag = 1, BillOrderNo = 'SRC1'")));
    EXPECT_TRUE(bills::GetBillFlag(db(), gb::HeaderTable, QStringLiteral("CheckFlag"), no).valueOr(false));
    EXPECT_FALSE(bills::GetBillFlag(db(), gb::HeaderTable, QStringLiteral("CheckFlag"), QStringLiteral("none")).valueOr(true));
    // This lookup goes by BillOrderNo, the number of the source bill, and not by the bill's own
    // OrderNo.
    EXPECT_TRUE(bills::GetSourceBillFlag(db(), gb::HeaderTable, QStringLiteral("CheckFlag"), QStringLiteral("SRC1")).valueOr(false));
    EXPECT_FALSE(bills::GetSourceBillFlag(db(), gb::HeaderTable, QStringLiteral("CheckFlag"), QStringLiteral("SRC2")).valueOr(true));
    EXPECT_FALSE(bills::GetBillFieldValue(db(), gb::HeaderTable, QStringLiteral("NoSuchColumn"), no));
}

} // namespace
