/*
 * Takes expense and income bills through numbering, saving, reopening, deleting, auditing, undoing
 * an audit, reversing and copying against a scratch database. The fixture creates the book schema
 * and one till account A1 holding 1000, and draft builds an unsaved bill on that account. Tests
 * act through BillDocument or the bills functions, then mostly read the tables back with SQL, so a
 * check does not rest on the document's own view. The till balance shows whether a posting took
 * effect: saving alone leaves it at 1000, while an audit moves it by the bill total.
 */
#include "backoffice/bills/rules/BillCopy.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/bills/rules/FinanceBills.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;
using bills::BillDocument;
using bills::FinanceBill;

namespace {

// Gives gtest a type it prints as readable text and lets error messages be compared with plain
// literals.
std::string str(const QString &s) { return s.toStdString(); }

// The absolute counts and balances in the tests hold only if the catalog starts with no bills and
// the till at 1000, so a test must not depend on rows left by another.
class FinanceBillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        // Bills name this account in RePayType, and postings change its Amount; without the row an
        // audit is refused.
        auto acc = db().execute(QStringLiteral(
            "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount) VALUES ('A1', 'A1x', 'Till', 1000)"));
        ASSERT_TRUE(acc) << str(acc.error());
        // An audit stamps this name into CheckMan.
        login.CurrentUserName = QStringLiteral("Ann");
        login.OrgDptNo = QStringLiteral("1000");
        login.GetBillType = 0;
    }
    db::Connection &db() { return m_catalog.connection(); }

    // Attaches the finance check that refuses bills without lines or account. Documents that tests
    // construct directly, such as reopened or stale, carry no such hook. The lambda copies which
    // because the document outlives this call.
    std::unique_ptr<BillDocument> newDocument(FinanceBill which, db::Connection &connection)
    {
        auto doc = std::make_unique<BillDocument>(connection, login, bills::FinanceBillKind(which));
        doc->validate = [which](BillDocument &bill) { return bills::CheckStatus(bills::CheckFinanceBill(which, bill)); };
        return doc;
    }

    // A new bill on the till account with the given line amounts; an empty code makes a blank row.
    std::unique_ptr<BillDocument> draft(FinanceBill which, const QList<std::pair<QString, double>> &lines,
                                        db::Connection *connection = nullptr)
    {
        auto doc = newDocument(which, connection ? *connection : db());
        // EXPECT is used here and below since the ASSERT macros need a function returning void; a
        // failed step is recorded and the build goes on.
        const Status started = doc->startNew();
        EXPECT_TRUE(started) << str(started.error());
        // setValue works on the current row, so the cursor must be on the header row first.
        doc->header.first();
        doc->header.setValue(QStringLiteral("RePayType"), QStringLiteral("A1"));
        EXPECT_TRUE(doc->header.post());
        int serial = 0;
        for (const auto &[code, amount] : lines) {
            doc->lines.append();
            // Blank rows use up a serial too: codes 01, empty, 02 get serials 1, 2 and 3.
            doc->lines.setValue(QStringLiteral("SerialNo"), ++serial);
            doc->lines.setValue(QStringLiteral("ExpenseCode"), code);
            doc->lines.setValue(QStringLiteral("Amount"), amount);
            EXPECT_TRUE(doc->lines.post());
        }
        return doc;
    }

    // Returns -1 after recording a failure, a value that no count in these tests expects, so the
    // caller's comparison fails as well.
    double scalar(const QString &sql)
    {
        auto v = db().scalar(sql);
        EXPECT_TRUE(v) << str(v.error());
        return v ? v->toDouble() : -1;
    }
    double balance() { return scalar(QStringLiteral("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = 'A1'")); }
    // This and storedBills count the expense tables only; tests on income bills query CWInCome
    // themselves.
    int storedLines() { return int(scalar(QStringLiteral("SELECT COUNT(*) FROM CWExpenseDetail"))); }
    int storedBills() { return int(scalar(QStringLiteral("SELECT COUNT(*) FROM CWExpense"))); }

    // Owns the connection that the documents borrow. Documents are locals of the tests, so they
    // are gone before the fixture releases it.
    test::ScratchCatalog m_catalog;
    test::MessageRecorder messages;
    frame::LoginContext login;
};

// The total is that of the stored lines: 100 + 50 = 150, with the 7 on the blank row left out of
// both table and sum.
TEST_F(FinanceBillTest, SaveResaveAndDeleteKeepHeaderAndLinesTogether)
{
    auto bill = draft(FinanceBill::Expense, {{"01", 100}, {"", 7}, {"02", 50}});
    // Taken before saving, because save may settle on another number than the one previewed.
    const QString preview = bill->orderNo();
    Status saved = bill->save();
    ASSERT_TRUE(saved) << str(saved.error());
    EXPECT_EQ(bill->orderNo(), preview);
    EXPECT_EQ(storedLines(), 2) << "the blank row is not stored";
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM CWExpense"), 150);
    // The join counts only lines whose number matches a stored header, so 2 means that no line is
    // orphaned.
    EXPECT_EQ(int(scalar("SELECT COUNT(*) FROM CWExpenseDetail d JOIN CWExpense h ON h.OrderNo = d.OrderNo")), 2);

    // A second document has to load the bill from the tables, which shows that header and lines
    // can be found again by number.
    BillDocument reopened(db(), login, bills::FinanceBillKind(FinanceBill::Expense));
    ASSERT_TRUE(reopened.open(preview));
    ASSERT_EQ(reopened.lines.rowCount(), 2);
    reopened.lines.first();
    // The first line drops from 100 to 30, so the resaved total must be 30 + 50 = 80. The line
    // count must stay at 2: a resave may not add a second set of lines.
    reopened.lines.setValue(QStringLiteral("Amount"), 30);
    ASSERT_TRUE(reopened.lines.post());
    saved = reopened.save();
    ASSERT_TRUE(saved) << str(saved.error());
    EXPECT_EQ(storedLines(), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM CWExpense"), 80);

    const Status removed = reopened.remove();
    ASSERT_TRUE(removed) << str(removed.error());
    EXPECT_EQ(storedBills(), 0);
    EXPECT_EQ(storedLines(), 0);
    // Removing empties the document too, so it no longer shows a bill that is gone from the
    // tables.
    EXPECT_TRUE(reopened.header.isEmpty());
}

// The messages are compared character by character, including the trailing space.
TEST_F(FinanceBillTest, BadInputWritesNothing)
{
    // The only line has no code, so despite its amount of 5 the bill counts as having no lines.
    auto noLines = draft(FinanceBill::Expense, {{"", 5}});
    EXPECT_EQ(str(noLines->save().error()), "Bill list can not be empty! ");
    auto noAccount = draft(FinanceBill::Income, {{"01", 5}});
    // Clears the account that draft filled in; the cursor is still on the header row from there.
    noAccount->header.setValue(QStringLiteral("RePayType"), QString());
    EXPECT_EQ(str(noAccount->save().error()), "The payable Gathering account can not be empty! ");
    EXPECT_EQ(storedBills(), 0);
    EXPECT_EQ(int(scalar("SELECT COUNT(*) FROM CWInCome")), 0);
}

// The first document still holds all its rows after the bill is deleted through another one. Its
// save must notice that the stored header is gone and refuse, or the deleted bill would come back.
TEST_F(FinanceBillTest, BillDeletedElsewhereIsNotWrittenBack)
{
    auto bill = draft(FinanceBill::Expense, {{"01", 100}});
    ASSERT_TRUE(bill->save());
    BillDocument elsewhere(db(), login, bills::FinanceBillKind(FinanceBill::Expense));
    ASSERT_TRUE(elsewhere.open(bill->orderNo()));
    ASSERT_TRUE(elsewhere.remove());
    bill->lines.first();
    bill->lines.setValue(QStringLiteral("Amount"), 5);
    EXPECT_EQ(str(bill->save().error()), "Saving bill has failed!Reason: the bill has been deleted by another user.");
    EXPECT_EQ(storedBills(), 0);
    EXPECT_EQ(storedLines(), 0);
}

TEST_F(FinanceBillTest, FailingLineInsertLeavesNothingAndKeepsTheNumber)
{
    // A line without its SerialNo breaks the insert after the header went in.
    auto bill = draft(FinanceBill::Expense, {{"01", 1}, {"02", 2}});
    // Spoiling the last of two lines means that a header and a good line belong to the same failed
    // save; neither may remain.
    bill->lines.last();
    bill->lines.setValue(QStringLiteral("SerialNo"), QVariant());
    ASSERT_TRUE(bill->lines.post());
    const QString preview = bill->orderNo();
    const Status failed = bill->save();
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().startsWith("Saving bill has failed!Reason: ")) << str(failed.error());
    // The duplicate-number text is kept for a real collision; another insert error must not be
    // reported as one.
    EXPECT_FALSE(failed.error().contains("the same bill number")) << str(failed.error());
    EXPECT_EQ(storedBills(), 0);
    EXPECT_EQ(storedLines(), 0);
    // The document falls back to an unsaved bill with its previewed number.
    EXPECT_FALSE(bill->isStored());
    EXPECT_EQ(bill->header.value(0, "OrderNo").toString(), preview);
    auto next = draft(FinanceBill::Expense, {{"01", 1}});
    EXPECT_EQ(next->orderNo(), preview) << "the rolled-back save gave its number back";
}

// Both bills end up with the same OrderNo, so a line of the second one written before the refusal
// would look like a line of the first. The count of 1 stored line rules that out.
TEST_F(FinanceBillTest, DuplicateNumberIsReportedAsSuch)
{
    auto first = draft(FinanceBill::Expense, {{"01", 1}});
    ASSERT_TRUE(first->save());
    // The series is set back, so the next bill is given the number already stored.
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE JBBill SET BillLine = BillLine - 1 WHERE BillName = 'CWExpense'")));
    auto second = draft(FinanceBill::Expense, {{"01", 2}});
    EXPECT_EQ(str(second->save().error()), "Saving bill has failed!Reason: the same bill number exists.");
    EXPECT_EQ(storedBills(), 1);
    EXPECT_EQ(storedLines(), 1);
}

// A preview does not reserve a number; the final one is settled during save. The first save keeps
// the previewed number, and the second, made from the same preview, has to move on to another
// instead of failing as a duplicate.
TEST_F(FinanceBillTest, TwoConnectionsSavingAtOnceGetDifferentNumbers)
{
    // Declared before theirs, so the connection outlives the document that refers to it.
    auto other = m_catalog.newConnection();
    ASSERT_TRUE(other->open());
    auto mine = draft(FinanceBill::Expense, {{"01", 1}});
    auto theirs = draft(FinanceBill::Expense, {{"01", 2}}, other.get());
    EXPECT_EQ(mine->orderNo(), theirs->orderNo()) << "both previews show the same next number";
    ASSERT_TRUE(mine->save());
    const Status saved = theirs->save();
    ASSERT_TRUE(saved) << str(saved.error());
    EXPECT_NE(mine->orderNo(), theirs->orderNo());
    EXPECT_EQ(storedBills(), 2);
}

// The guards have to look at the stored audit state and not at the document's copy: stale was
// loaded before the audit and still shows the bill as unaudited.
TEST_F(FinanceBillTest, AuditedBillIsGuardedAndPostsOnce)
{
    auto bill = draft(FinanceBill::Expense, {{"01", 100}, {"02", 50}});
    ASSERT_TRUE(bill->save());
    // A second window showing the same bill, opened before the audit.
    BillDocument stale(db(), login, bills::FinanceBillKind(FinanceBill::Expense));
    ASSERT_TRUE(stale.open(bill->orderNo()));

    const auto postings = bills::FinanceBillPostings(FinanceBill::Expense);
    const Status audited = bills::AuditBill(*bill, postings);
    ASSERT_TRUE(audited) << str(audited.error());
    // An expense lowers the till: 1000 - (100 + 50) = 850.
    EXPECT_DOUBLE_EQ(balance(), 850);
    EXPECT_EQ(bill->header.value(0, "CheckMan").toString(), QStringLiteral("Ann"));
    EXPECT_EQ(bill->header.value(0, "CheckDate").toDateTime().time(), QTime(0, 0)) << "the stamp is the date alone";

    // Audit, delete and save are each tried from the stale window, and each is refused with its
    // own text. The double spaces belong to the messages.
    EXPECT_EQ(str(bills::AuditBill(stale, postings).error()), "The bill  has  audited,it can not be audited again!");
    EXPECT_DOUBLE_EQ(balance(), 850) << "the second audit posts nothing";
    EXPECT_EQ(str(stale.remove().error()), "Deleting bill has failed!The reason:The bill  has  audited,it can not be operated!");
    stale.lines.first();
    stale.lines.setValue(QStringLiteral("Amount"), 1);
    EXPECT_EQ(str(stale.save().error()), "Saving bill has failed!Reason: The bill  has  audited,it can not be operated!");
    EXPECT_EQ(storedLines(), 2);
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM CWExpense"), 150);

    // Undoing the audit puts the 150 back. A second undo must be refused, otherwise the balance
    // would climb to 1150.
    const Status unaudited = bills::UnAuditBill(*bill, postings);
    ASSERT_TRUE(unaudited) << str(unaudited.error());
    EXPECT_DOUBLE_EQ(balance(), 1000);
    EXPECT_FALSE(bills::UnAuditBill(*bill, postings));
    EXPECT_DOUBLE_EQ(balance(), 1000);
}

// A reversal keeps the audited bill and stores a second one with negated amounts. The lines then
// add up to 100 + 50 - 100 - 50 = 0, and the till goes from 850 back to 1000.
TEST_F(FinanceBillTest, RedReversalStoresNegatedCopyOnce)
{
    auto bill = draft(FinanceBill::Expense, {{"01", 100}, {"02", 50}});
    ASSERT_TRUE(bill->save());
    // Kept aside because InvalidateBill switches the document over to the red copy, whose number
    // differs.
    const QString reversed = bill->orderNo();
    const auto postings = bills::FinanceBillPostings(FinanceBill::Expense);
    ASSERT_TRUE(bills::AuditBill(*bill, postings));
    const Status red = bills::InvalidateBill(*bill, postings);
    ASSERT_TRUE(red) << str(red.error());
    EXPECT_NE(bill->orderNo(), reversed) << "the window shows the red copy";
    EXPECT_DOUBLE_EQ(bill->header.value(0, "Amount").toDouble(), -150);
    EXPECT_EQ(bill->header.value(0, "Memo").toString(), QStringLiteral("Invalided bill [%1]").arg(reversed));
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(Amount) FROM CWExpenseDetail"), 0);
    EXPECT_DOUBLE_EQ(balance(), 1000);

    // The reversed bill has to be reopened by its old number to try a second reversal on it.
    BillDocument original(db(), login, bills::FinanceBillKind(FinanceBill::Expense));
    ASSERT_TRUE(original.open(reversed));
    EXPECT_EQ(str(bills::InvalidateBill(original, postings).error()), "The bill has invalied,it can not be invalied again!");
    EXPECT_FALSE(bills::InvalidateBill(*bill, postings)) << "a red copy is not reversed";
    EXPECT_DOUBLE_EQ(balance(), 1000);
    EXPECT_EQ(storedBills(), 2);
}

// The copy replaces the source inside the same document. Account and lines carry over, while
// number, stored state and audit stamp do not, so the copy can be saved as an ordinary unaudited
// bill.
TEST_F(FinanceBillTest, CopyOfAuditedBillIsNewAndUnaudited)
{
    auto bill = draft(FinanceBill::Expense, {{"01", 100}, {"02", 50}});
    ASSERT_TRUE(bill->save());
    ASSERT_TRUE(bills::AuditBill(*bill, bills::FinanceBillPostings(FinanceBill::Expense)));
    const QString source = bill->orderNo();
    const Status copied = bills::CopyIntoNewBill(*bill);
    ASSERT_TRUE(copied) << str(copied.error());
    EXPECT_FALSE(bill->isStored());
    EXPECT_NE(bill->orderNo(), source);
    EXPECT_TRUE(bill->header.value(0, "CheckFlag").isNull());
    EXPECT_TRUE(bill->header.value(0, "CheckMan").isNull());
    EXPECT_EQ(bill->header.value(0, "RePayType").toString(), QStringLiteral("A1"));
    EXPECT_EQ(bill->lines.rowCount(), 2);
    const Status saved = bill->save();
    ASSERT_TRUE(saved) << str(saved.error());
    // The audited source is still stored with its flag set, so the filter leaves just the copy;
    // COALESCE counts a null flag as unaudited.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Amount FROM CWExpense WHERE COALESCE(CheckFlag, 0) = 0")), 150);
}

// Signs are the mirror of an expense: the audit lifts the till from 1000 to 1150, and both the
// undone audit and the reversal bring it back to 1000.
TEST_F(FinanceBillTest, IncomeBillRaisesTheBalanceAndEveryUndoLowersIt)
{
    auto bill = draft(FinanceBill::Income, {{"01", 100}, {"02", 50}});
    ASSERT_TRUE(bill->save());
    const auto postings = bills::FinanceBillPostings(FinanceBill::Income);
    ASSERT_TRUE(bills::AuditBill(*bill, postings));
    EXPECT_DOUBLE_EQ(balance(), 1150);
    ASSERT_TRUE(bills::UnAuditBill(*bill, postings));
    EXPECT_DOUBLE_EQ(balance(), 1000);
    // Audited again so that the reversal, like the undo before it, starts from 1150.
    ASSERT_TRUE(bills::AuditBill(*bill, postings));
    const Status red = bills::InvalidateBill(*bill, postings);
    ASSERT_TRUE(red) << str(red.error());
    EXPECT_DOUBLE_EQ(balance(), 1000);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(Amount) FROM CWInCome"), 0);
}

// The account is spoiled in the table after a good save, since the check on saving would already
// refuse an empty one. The document still holds A1, so the audit is refused only if it goes by the
// stored value.
TEST_F(FinanceBillTest, StoredBillWithoutItsAccountIsNotAudited)
{
    struct Case {
        FinanceBill which;
        const char *table;
        const char *account;
        const char *message;
    };
    const Case cases[] = {
        {FinanceBill::Expense, "CWExpense", "", "The payable acccount can not be empty! "},
        {FinanceBill::Income, "CWInCome", "", "The payable Gathering account can not be empty! "},
        {FinanceBill::Expense, "CWExpense", "GONE", "The settlement account \"GONE\" does not exist."},
    };
    for (const Case &c : cases) {
        auto bill = draft(c.which, {{"01", 100}});
        ASSERT_TRUE(bill->save());
        // A table name cannot be a bound parameter, so it is put into the text, while account and
        // number are bound.
        ASSERT_TRUE(db().execute(QStringLiteral("UPDATE %1 SET RePayType = :Account WHERE OrderNo = :No").arg(QLatin1String(c.table)),
                                 {{"Account", QString::fromLatin1(c.account)}, {"No", bill->orderNo()}}));
        EXPECT_EQ(str(bills::AuditBill(*bill, bills::FinanceBillPostings(c.which)).error()), c.message);
        EXPECT_EQ(int(scalar(QStringLiteral("SELECT COALESCE(CheckFlag, 0) FROM %1 WHERE OrderNo = '%2'")
                                 .arg(QLatin1String(c.table), bill->orderNo()))),
                  0)
            << "nothing stamped";
        // Must hold after each case, since the cases share one till and a stray posting would
        // carry into the next.
        EXPECT_DOUBLE_EQ(balance(), 1000);
    }
}

} // namespace
