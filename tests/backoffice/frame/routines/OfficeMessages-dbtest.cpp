/*
 * Checks sending an office message to several receivers and the poll by which a receiver takes his
 * unread ones, on a full book schema. Sending writes one FZOAInfo row per receiver with Flag 0.
 * Taking returns that receiver's unread rows and marks them as read in the same call, so a second
 * poll finds nothing. Both calls are given their time by the caller, which lets the tests use
 * fixed moments and compare them exactly.
 */
#include "backoffice/frame/routines/desk/OfficeMessages.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class OfficeMessagesTest : public ::testing::Test {
protected:
    // Runs once, before the first SetUp builds a book schema.
    static void SetUpTestSuite() { accountdb::registerProcedures(); }
    void SetUp() override
    {
        const Status created = accountdb::createBookSchema(db());
        ASSERT_TRUE(created) << str(created.error());
        // A taken message shows its sender by UserName, so 002 is expected to appear as Ann.
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES "
                                                "('002', 'ann', 'Ann'), ('003', 'bob', 'Bob'), ('004', 'cy', 'Cy')")));
    }
    db::Connection &db() { return book.connection(); }
    // The condition is pasted into the statement as it is, so it must be SQL written in the test
    // itself. A failed query gives -1, which no expected count equals.
    int count(const QString &where)
    {
        const auto n = db().scalar(QStringLiteral("SELECT COUNT(*) FROM FZOAInfo WHERE ") + where);
        EXPECT_TRUE(n) << str(n.error());
        return n ? n->toInt() : -1;
    }

    test::ScratchCatalog book{QStringLiteral("oamsg")};
    const QDateTime sent{QDate(2026, 3, 15), QTime(9, 5, 30)};
    // Lies 30 seconds after sent, and so later than the messages sent 5 and 9 seconds after the
    // first.
    const QDateTime read{QDate(2026, 3, 15), QTime(9, 6, 0)};
};

TEST_F(OfficeMessagesTest, oneRowPerReceiverWithTheSameSenderTimeSubjectAndText)
{
    ASSERT_TRUE(frame::SendOfficeMessage(db(), QStringLiteral("001"),
                                         {QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("001")},
                                         QString(), QStringLiteral("Stock count at six"), sent));
    // Sorting by receiver puts 001 in row 0, although it was named last when sending.
    const auto rows = db().query(QStringLiteral(
        "SELECT SendOperaterID, ReceiveOperaterID, SendTime, SendSubject, SendMsg, Flag FROM FZOAInfo ORDER BY ReceiveOperaterID"));
    ASSERT_TRUE(rows) << str(rows.error());
    ASSERT_EQ(rows->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rows->value(r, QStringLiteral("SendOperaterID")).toString(), QStringLiteral("001"));
        EXPECT_EQ(rows->value(r, QStringLiteral("SendMsg")).toString(), QStringLiteral("Stock count at six"));
        EXPECT_TRUE(rows->value(r, QStringLiteral("SendSubject")).toString().isEmpty());
        EXPECT_EQ(rows->value(r, QStringLiteral("Flag")).toInt(), 0);
    }
    EXPECT_EQ(rows->value(0, QStringLiteral("ReceiveOperaterID")).toString(), QStringLiteral("001"))
        << "the sender may send to himself";
    // One distinct time over three rows shows that the receivers share the moment passed in, down
    // to the second.
    const auto times = db().scalar(QStringLiteral("SELECT COUNT(DISTINCT SendTime) FROM FZOAInfo"));
    ASSERT_TRUE(times);
    EXPECT_EQ(times->toInt(), 1);
}

TEST_F(OfficeMessagesTest, aMessageWithoutTextOrReceiverWritesNothing)
{
    // Text of blanks and line breaks counts as no text, and a subject does not make up for it.
    EXPECT_FALSE(frame::SendOfficeMessage(db(), QStringLiteral("001"), {QStringLiteral("002")},
                                          QStringLiteral("Subject only"), QStringLiteral("  \n"), sent));
    EXPECT_FALSE(frame::SendOfficeMessage(db(), QStringLiteral("001"), {}, QString(), QStringLiteral("text"), sent));
    EXPECT_EQ(count(QStringLiteral("1=1")), 0);
}

TEST_F(OfficeMessagesTest, theReceiverTakesHisUnreadMessagesOnceOldestFirst)
{
    // Receiver 003 gets three messages, 0, 5 and 9 seconds after sent. The second also goes to
    // 002, whose copy must stay untouched when 003 polls.
    ASSERT_TRUE(frame::SendOfficeMessage(db(), QStringLiteral("002"), {QStringLiteral("003")}, QStringLiteral("One"),
                                         QStringLiteral("first"), sent));
    ASSERT_TRUE(frame::SendOfficeMessage(db(), QStringLiteral("004"), {QStringLiteral("003"), QStringLiteral("002")},
                                         QStringLiteral("Two"), QStringLiteral("second"), sent.addSecs(5)));
    ASSERT_TRUE(frame::SendOfficeMessage(db(), QStringLiteral("002"), {QStringLiteral("003")}, QStringLiteral("Three"),
                                         QStringLiteral("third"), sent.addSecs(9)));
    // the sender of the second message leaves
    ASSERT_TRUE(db().execute(QStringLiteral("DELETE FROM JBUser WHERE UserNo = '004'")));

    const auto taken = frame::TakeUnreadOfficeMessages(db(), QStringLiteral("003"), read);
    ASSERT_TRUE(taken) << str(taken.error());
    ASSERT_EQ(taken->size(), 3);
    EXPECT_EQ(taken->at(0).senderName, QStringLiteral("Ann"));
    EXPECT_EQ(taken->at(0).sendTime, sent);
    EXPECT_EQ(taken->at(0).subject, QStringLiteral("One"));
    EXPECT_EQ(taken->at(0).text, QStringLiteral("first"));
    // The message itself must still arrive. An inner join to JBUser would drop it together with
    // its deleted sender.
    EXPECT_TRUE(taken->at(1).senderName.isEmpty()) << "a deleted sender shows no name";
    EXPECT_EQ(taken->at(2).subject, QStringLiteral("Three"));

    EXPECT_EQ(count(QStringLiteral("ReceiveOperaterID = '003' AND Flag = 1 AND ReceiveTime IS NOT NULL")), 3);
    EXPECT_EQ(count(QStringLiteral("ReceiveOperaterID = '002' AND Flag = 0")), 1) << "another's message stays unread";
    // The first call has set Flag to 1 on these rows, so polling again must not show them twice.
    const auto again = frame::TakeUnreadOfficeMessages(db(), QStringLiteral("003"), read.addSecs(1));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isEmpty());
}

TEST_F(OfficeMessagesTest, aBookWithoutTheMessageTableFailsThePoll)
{
    // The poll must return a failure here; an empty list would look the same as having no new
    // messages.
    ASSERT_TRUE(db().execute(QStringLiteral("DROP TABLE FZOAInfo")));
    EXPECT_FALSE(frame::TakeUnreadOfficeMessages(db(), QStringLiteral("003"), read));
}

} // namespace
