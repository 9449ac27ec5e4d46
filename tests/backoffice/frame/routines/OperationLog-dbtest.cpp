/*
 * Checks the operation log kept in XTUserLog: free text written as a row, module entries written
 * through the book's procedure, and the fixed texts and exempt module names used with it. The
 * fixture holds one catalogue with the book schema and one without, so the same calls can be seen
 * to succeed and to fail. Failures come back as a Status, while the message recorder proves that
 * nothing was shown to the user.
 */
#include "backoffice/frame/routines/desk/OperationLog.h"

#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/common/SystemNames.h"
#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class OperationLogTest : public ::testing::Test {
protected:
    // The module entry test depends on a procedure, so registration comes before any book is
    // created.
    static void SetUpTestSuite() { accountdb::registerProcedures(); }
    void SetUp() override
    {
        const Status created = accountdb::createBookSchema(book.connection());
        ASSERT_TRUE(created) << str(created.error());
    }
    // A failed query is recorded and gives an empty set, so the row count check in the caller
    // stops the test. The rows come in no set order, which is enough while each test writes a
    // single one.
    db::DataSet rows()
    {
        auto r = book.connection().query(
            QStringLiteral("SELECT UserNo, ActionDate, Computer, ActionContent FROM XTUserLog"));
        EXPECT_TRUE(r) << str(r.error());
        return r ? *r : db::DataSet();
    }

    test::ScratchCatalog book{QStringLiteral("oplog")};
    // Never gets the book schema, so it has neither the log table nor the procedure.
    test::ScratchCatalog empty{QStringLiteral("oplog_empty")};
    test::MessageRecorder messages;
};

TEST_F(OperationLogTest, RowCarriesOperatorComputerAndServerClock)
{
    // Read before the write and from the same server, so the stamp can be compared without relying
    // on the local clock. The 60 seconds allow for a slow run.
    const auto before = frame::GetServerTime(book.connection());
    ASSERT_TRUE(before) << str(before.error());
    ASSERT_TRUE(frame::WriteUserLog(book.connection(), QStringLiteral("Clerk"), QStringLiteral("exit system")));

    const db::DataSet log = rows();
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.text(QStringLiteral("UserNo")), QStringLiteral("Clerk"));
    EXPECT_EQ(log.text(QStringLiteral("Computer")), frame::GetComputerNameText());
    EXPECT_EQ(log.text(QStringLiteral("ActionContent")), QStringLiteral("exit system"));
    const QDateTime stamped = log.value(QStringLiteral("ActionDate")).toDateTime();
    EXPECT_LE(std::abs(stamped.secsTo(*before)), 60) << str(stamped.toString(Qt::ISODate));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(OperationLogTest, EntryGoesThroughTheBooksProcedure)
{
    ASSERT_TRUE(frame::WriteModuleEntryLog(book.connection(), QStringLiteral("Supplier"),
                                           QStringLiteral("frmSupplierInfo"), QStringLiteral("Clerk")));
    const db::DataSet log = rows();
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.text(QStringLiteral("UserNo")), QStringLiteral("Clerk"));
    EXPECT_EQ(log.text(QStringLiteral("Computer")), frame::GetComputerNameText());
    // Only the module's name is looked for, as the rest of the wording belongs to the procedure.
    EXPECT_TRUE(log.text(QStringLiteral("ActionContent")).contains(QStringLiteral("Supplier")));
}

// A log that cannot be written tells its caller and no one else.
TEST_F(OperationLogTest, FailureIsReturnedAndShowsNothing)
{
    const Status row = frame::WriteUserLog(empty.connection(), QStringLiteral("Clerk"), QStringLiteral("Add Supplier"));
    EXPECT_FALSE(row);
    // The caller is the only one to learn of the failure, so the status has to carry a text.
    EXPECT_FALSE(row.error().isEmpty());
    const Status entry = frame::WriteModuleEntryLog(empty.connection(), QStringLiteral("Supplier"),
                                                    QStringLiteral("frmSupplierInfo"), QStringLiteral("Clerk"));
    EXPECT_FALSE(entry);
    EXPECT_FALSE(entry.error().isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty()) << str(messages.lastText());
}

TEST(OperationLogTexts, FixedTextsOfTheBaseWindows)
{
    // The spacing is part of the expected text: a blank before Exit but none after it, and no
    // blanks at all in the delete text.
    EXPECT_EQ(frame::ExitModuleLogText(QStringLiteral("Supplier")), QStringLiteral(" ExitSupplier Module"));
    EXPECT_EQ(frame::AddRecordLogText(QStringLiteral("Supplier")), QStringLiteral("Add Supplier"));
    EXPECT_EQ(frame::ModifyRecordLogText(QStringLiteral("Supplier")), QStringLiteral("Modify Supplier"));
    EXPECT_EQ(frame::DeleteRecordLogText(QStringLiteral("Supplier"), QStringLiteral("000012")),
              QStringLiteral("DeleteSupplier000012"));
    for (const char *name : {"frmCreateAccount", "frmSplash", "frmUseAccount", "frmMain", "frmGuidForm"})
        EXPECT_TRUE(frame::IsUnloggedModule(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(frame::IsUnloggedModule(QStringLiteral("frmOpertorLogin")));
    // The comparison is case-sensitive: frmMain is left out of the log, frmmain is not.
    EXPECT_FALSE(frame::IsUnloggedModule(QStringLiteral("frmmain")));
}

} // namespace
