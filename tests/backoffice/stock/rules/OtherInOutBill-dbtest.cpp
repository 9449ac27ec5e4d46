/*
 * Checks bills that take goods in or out for other business reasons, through saving, audit,
 * un-audit and reversal. A draft is built with its validation attached, saved, and then moved from
 * state to state with the posting hooks; a stock ledger holds the expected movements and is
 * compared with the database. The same round trip runs for each direction, with the sign of the
 * movement as its main parameter. Further tests cover input refused at saving, an out bill larger
 * than the stock, and the list of business types.
 */
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/stock/rules/inout/OtherInOutBill.h"

#include "backoffice/posting/support/PostingTestBase.h"
#include "backoffice/posting/support/StockInvariant.h"
#include "support/GoodsBillFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tvx;
using bills::BillDocument;
using test::goodsbill::Cell;

namespace {

// Turns a QString into a std::string, which GoogleTest prints readably and compares with plain
// literals.
std::string str(const QString &s) { return s.toStdString(); }

// Stock in W1 at the start: G1 R/S 10, R/M 10, B/S 10 and G2 30. Business types: 1 "Gift"
// takes goods in, 2 "Sample" takes them out.
class OtherInOutTest : public test::PostingTestBase {
protected:
    // The base set-up comes first, as the types are inserted into its database. InOutFlag 0 marks
    // a type that takes goods in and 1 one that takes them out, and a bill's own flag has to agree
    // with its type's.
    void SetUp() override
    {
        PostingTestBase::SetUp();
        login.CurrentUserName = QStringLiteral("Ann");
        login.OrgDptNo = QStringLiteral("1000");
        ASSERT_TRUE(db().execute(QStringLiteral(
            "INSERT INTO JBSTInOutType (STInOutTypeNo, Name, InOutFlag) VALUES (1, 'Gift', 0), (2, 'Sample', 1)")));
    }

    // A bill of G1 (R/S 2, B/S 3) and G2 4 in W1, not yet saved.
    std::unique_ptr<BillDocument> draft(const QVariant &inOutFlag, const QVariant &typeNo)
    {
        auto doc = std::make_unique<BillDocument>(db(), login, stock::OtherInOutKind());
        doc->validate = [](BillDocument &bill) { return bills::CheckStatus(stock::CheckOtherInOut(bill)); };
        EXPECT_TRUE(doc->startNew());
        // Makes the header row current, as the values below are set by field name alone.
        doc->header.first();
        doc->header.setValue(QStringLiteral("StoreNo"), QStringLiteral("W1"));
        doc->header.setValue(QStringLiteral("InOutFlag"), inOutFlag);
        doc->header.setValue(QStringLiteral("InOutTypeNo"), typeNo);
        EXPECT_TRUE(doc->header.post());
        EXPECT_TRUE(test::goodsbill::AddLine(*doc, 1, QStringLiteral("G1"), 10, {{"R", "S", 2}, {"B", "S", 3}}));
        EXPECT_TRUE(test::goodsbill::AddLine(*doc, 2, QStringLiteral("G2"), 4, {}, 4));
        // Each line's cost is set equal to its amount: G1 gives 5 x 10 = 50 and G2 gives 4 x 4 =
        // 16, so the saved header must show 66.
        for (int row = 0; row < doc->lines.rowCount(); ++row) {
            doc->lines.setCurrentRow(row);
            doc->lines.setValue(QStringLiteral("CKAmount"), doc->lines.value(QStringLiteral("Amount")));
            EXPECT_TRUE(doc->lines.post());
        }
        return doc;
    }
    // Records the bill's lines in the ledger, `sign` +1 into the warehouse.
    static void post(test::StockLedger &ledger, double sign)
    {
        // These quantities repeat those of draft and must be changed together with them. G2 has no
        // colour/size rows in the bill and is entered without them.
        ledger.post("W1", "G1", "R", "S", sign * 2);
        ledger.post("W1", "G1", "B", "S", sign * 3);
        ledger.post("W1", "G2", sign * 4);
    }
    int flagOf(const QString &orderNo, const char *column)
    {
        // The column name is put into the text because SQL cannot bind one, while the order number
        // is bound. A NULL flag reads as 0.
        return int(number(QStringLiteral("SELECT COALESCE(%1, 0) FROM CKOtherInOut WHERE OrderNo = :No").arg(QLatin1String(column)),
                          {{QStringLiteral("No"), orderNo}}));
    }

    frame::LoginContext login;
};

// One run of the round trip. The saved and the stored flag differ only for the bill whose
// direction is cleared after saving.
struct DirectionCase {
    const char *name;
    QVariant inOutFlag; // as saved
    int typeNo;
    QVariant storedFlag; // as the stored bill then holds it
    double sign;        // +1: the audit takes the goods in
};

class OtherInOutRoundTrip : public OtherInOutTest, public ::testing::WithParamInterface<DirectionCase> {};

// The stock must match after every step: audit, un-audit, and a second audit followed by the
// reversal. The un-audit and the reversal each enter the audit's movement with the opposite sign.
TEST_P(OtherInOutRoundTrip, EveryStepMovesStockAndColorSizeStockTogether)
{
    const DirectionCase &c = GetParam();
    const auto hooks = stock::OtherInOutPostings();
    auto bill = draft(c.inOutFlag, c.typeNo);
    Status st = bill->save();
    ASSERT_TRUE(st) << str(st.error());
    const QString n = bill->orderNo();
    EXPECT_DOUBLE_EQ(number("SELECT CKAmount FROM CKOtherInOut"), 66) << "the header sums the lines' cost";
    // A bill without a direction cannot be saved, as the validation refuses it. The flag is
    // therefore cleared in the table afterwards, and the bill is reloaded so that the document
    // holds the empty value too.
    if (c.storedFlag.isNull()) {
        ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKOtherInOut SET InOutFlag = NULL")));
        ASSERT_TRUE(bill->reload());
    }
    // Made before the first audit, so that the later entries are counted from untouched stock.
    test::StockLedger ledger(db());

    st = bills::AuditBill(*bill, hooks);
    ASSERT_TRUE(st) << str(st.error());
    post(ledger, c.sign);
    EXPECT_TRUE(ledger.matches()) << "audit";
    EXPECT_EQ(flagOf(n, "CheckFlag"), 1);

    st = bills::UnAuditBill(*bill, hooks);
    ASSERT_TRUE(st) << str(st.error());
    post(ledger, -c.sign);
    EXPECT_TRUE(ledger.matches()) << "un-audit";
    EXPECT_EQ(flagOf(n, "CheckFlag"), 0);

    // The un-audit has just cleared the stamp, so the bill is audited again to give the reversal a
    // movement to take back.
    ASSERT_TRUE(bills::AuditBill(*bill, hooks));
    post(ledger, c.sign);
    st = bills::InvalidateBill(*bill, hooks);
    ASSERT_TRUE(st) << str(st.error());
    post(ledger, -c.sign);
    EXPECT_TRUE(ledger.matches()) << "reversal";
    // The document now stands on the reversing bill, so r names that one, while n still names the
    // bill that was reversed.
    const QString r = bill->orderNo();
    EXPECT_EQ(flagOf(n, "HasRed"), 1);
    EXPECT_EQ(flagOf(r, "RedFlag"), 1);
    // A bill stored without a direction counts as taking goods in, and its reversal gets the flag
    // 0 written out.
    EXPECT_EQ(flagOf(r, "InOutFlag"), c.storedFlag.isNull() ? 0 : c.storedFlag.toInt());
    // All lines are negated: -(5 + 4) = -9. The colour/size rows checked next belong to G1 alone,
    // so they sum to -(2 + 3) = -5.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SUM(Quantity) FROM CKOtherInOutDetail WHERE OrderNo = :No"), {{"No", r}}), -9);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SUM(Quantity) FROM CKOtherInOutDetailCS WHERE OrderNo = :No"), {{"No", r}}),
                     -5);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT CKAmount FROM CKOtherInOut WHERE OrderNo = :No"), {{"No", r}}), -66);
}

// The last argument names each run after its case; GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(ByBusinessType, OtherInOutRoundTrip,
                         ::testing::Values(DirectionCase{"GiftIn", 0, 1, 0, 1}, DirectionCase{"SampleOut", 1, 2, 1, -1},
                                           DirectionCase{"OlderBillWithoutDirection", 0, 1, QVariant(), 1}),
                         [](const auto &info) { return std::string(info.param.name); });

// Each case starts from a valid draft and spoils one header field, so the message can only come
// from that field. Type 2 exists but takes goods out while the draft takes them in, and type 9
// does not exist; both give the same message.
TEST_F(OtherInOutTest, BadInputIsRefusedAndStoresNothing)
{
    struct Bad {
        const char *column;
        QVariant value;
        const char *message;
    };
    const Bad cases[] = {
        {"OrderDate", QVariant(), "Billing date can not be empty!"},
        {"InOutFlag", QVariant(), "The in-and-out type date can not be empty!  "},
        {"InOutTypeNo", QVariant(), "The Business type date can not be empty! "},
        {"InOutTypeNo", 2, "The Business type is not one of the in-and-out type! "},
        {"InOutTypeNo", 9, "The Business type is not one of the in-and-out type! "},
        {"StoreNo", QString(), "The Warehouse can not be empty!  "},
    };
    for (const Bad &bad : cases) {
        auto bill = draft(0, 1);
        bill->header.first();
        bill->header.setValue(QString::fromLatin1(bad.column), bad.value);
        // Posting the header accepts the bad value; the refusal is expected only at the save.
        ASSERT_TRUE(bill->header.post());
        EXPECT_EQ(str(bill->save().error()), bad.message) << bad.column;
    }
    // Built by hand because draft adds lines, and here a valid header without lines is needed.
    auto noLines = std::make_unique<BillDocument>(db(), login, stock::OtherInOutKind());
    noLines->validate = [](BillDocument &bill) { return bills::CheckStatus(stock::CheckOtherInOut(bill)); };
    ASSERT_TRUE(noLines->startNew());
    noLines->header.first();
    for (const auto &[column, value] : {std::pair{"StoreNo", QVariant("W1")}, {"InOutFlag", QVariant(1)}, {"InOutTypeNo", QVariant(2)}})
        noLines->header.setValue(QString::fromLatin1(column), value);
    ASSERT_TRUE(noLines->header.post());
    EXPECT_EQ(str(noLines->save().error()), "Bill list can not be empty!  ");
    // Counted after all cases, so it covers every refused save above.
    EXPECT_EQ(number("SELECT COUNT(*) FROM CKOtherInOut"), 0);
}

TEST_F(OtherInOutTest, OutBillBeyondTheStockIsRefusedAndPostsNothing)
{
    // Leaves 1 of B/S, where the bill takes 3. G1's total becomes 10 + 10 + 1 = 21, well above the
    // 5 it takes in all, so only the check per colour and size can refuse the bill.
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKCurrStoreCS SET Quantity = 1 WHERE ColorNo = 'B'")));
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKCurrStore SET Quantity = 21 WHERE GoodsNo = 'G1'")));
    auto bill = draft(1, 2);
    ASSERT_TRUE(bill->save());
    test::StockLedger ledger(db());
    EXPECT_FALSE(bills::AuditBill(*bill, stock::OtherInOutPostings()));
    // Nothing was entered in the ledger, so the lines that are in stock, such as 4 of G2, must not
    // have moved either.
    EXPECT_TRUE(ledger.matches());
    EXPECT_EQ(flagOf(bill->orderNo(), "CheckFlag"), 0) << "the bill stays unaudited";
}

// Direction 0 lists only the types that take goods in, while an empty QVariant sets no limit and
// lists both.
TEST_F(OtherInOutTest, BusinessTypesAreListedByDirection)
{
    const auto in = stock::InOutTypes(db(), 0);
    const auto all = stock::InOutTypes(db(), QVariant());
    ASSERT_TRUE(in && all);
    ASSERT_EQ(in->size(), 1);
    EXPECT_EQ(in->first().name, QStringLiteral("Gift"));
    EXPECT_EQ(in->first().typeNo, QStringLiteral("1"));
    EXPECT_EQ(all->size(), 2);
}

} // namespace
