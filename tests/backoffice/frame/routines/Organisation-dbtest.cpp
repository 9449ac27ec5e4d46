/*
 * Checks how the organisation record of an account book is loaded, validated and saved. The
 * organisation code lives in three places that have to agree: the JBOrgan row of the book,
 * OrgDptNo in the registry's AccountInfo row, and the login context. Each database test starts
 * with a server of its own and one new book, while the rules of CheckOrganRecord are tested
 * without a database. The saving tests call LoadOrganisation first, because it creates the record
 * 001 with code 1111 that they then change.
 */
#include "backoffice/frame/routines/desk/Organisation.h"

#include "backoffice/frame/routines/AccountTestServer.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Number and name are valid, so when CheckOrganRecord refuses such a record the reason is the code
// passed in.
frame::OrganRecord record(const char *code)
{
    frame::OrganRecord r;
    r.OrganNO = QStringLiteral("001");
    r.OrganCode = QString::fromLatin1(code);
    r.OrganName = QStringLiteral("Tovex Trading");
    return r;
}

class OrganisationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_book = m_server.addBook(QStringLiteral("Shop"));
        // Ties the context to the registry row of this book. The tests that need the registry
        // write to fail replace this number afterwards.
        login.CurrentAccountNo = m_book.AccountNo;
    }
    db::Connection &book() { return m_server.bookConnection(m_book); }
    db::Connection &registry() { return m_server.registry(); }
    // Reads the code straight from the registry, past the routines under test. A NULL column gives
    // an empty string.
    QString registryCode()
    {
        return registry()
            .scalar(QStringLiteral("SELECT OrgDptNo FROM AccountInfo WHERE AccountNo = :n"),
                    {{QStringLiteral("n"), m_book.AccountNo}})
            .valueOr({})
            .toString();
    }
    // ReadOrganRecord can fail, or succeed without finding a record, so both layers are checked
    // before the value is taken. In either bad case the test is marked as failed and goes on with
    // an empty record. ASSERT is not possible here because it needs a function returning void.
    frame::OrganRecord stored()
    {
        auto r = frame::ReadOrganRecord(book());
        EXPECT_TRUE(r && *r) << (r ? "no record" : str(r.error()));
        return r && *r ? **r : frame::OrganRecord{};
    }
    // A failing ASSERT leaves only this helper; the calling test carries on.
    void insertRecord(const QString &no, const QString &code, const QString &name, int first, int last)
    {
        ASSERT_TRUE(book().execute(QStringLiteral("INSERT INTO JBOrgan (OrganNO, OrganCode, OrganName, FirstLen, LastLen) "
                                                  "VALUES (:no, :code, :name, :f, :l)"),
                                   {{QStringLiteral("no"), no},
                                    {QStringLiteral("code"), code},
                                    {QStringLiteral("name"), name},
                                    {QStringLiteral("f"), first},
                                    {QStringLiteral("l"), last}}));
    }

    test::MessageRecorder m_messages;
    test::AccountTestServer m_server;
    frame::AccountBook m_book;
    frame::LoginContext login;
};

// The new book has no JBOrgan row. Loading has to create one and to hand its code to the registry
// and the context as well.
TEST_F(OrganisationTest, newBookGetsTheDefaultRecordAndCode)
{
    ASSERT_TRUE(frame::LoadOrganisation(book(), registry(), login));
    EXPECT_EQ(str(login.OrgDptNo), "1111");
    EXPECT_EQ(str(registryCode()), "1111");
    const frame::OrganRecord r = stored();
    EXPECT_EQ(str(r.OrganNO), "001");
    EXPECT_EQ(str(r.OrganCode), "1111");
    EXPECT_EQ(str(r.OrganName), "Tovex");
    EXPECT_EQ(login.BarCodeFirstLen, 0);
}

// An existing record wins over the defaults: its code 1500 reaches the registry and the context,
// and FirstLen 2 and LastLen 3 become the barcode lengths.
TEST_F(OrganisationTest, recordCodeAndBarcodeLengthsAreTaken)
{
    insertRecord(QStringLiteral("A1"), QStringLiteral("1500"), QStringLiteral("Own"), 2, 3);
    ASSERT_TRUE(frame::LoadOrganisation(book(), registry(), login));
    EXPECT_EQ(str(login.OrgDptNo), "1500");
    EXPECT_EQ(str(registryCode()), "1500");
    EXPECT_EQ(login.BarCodeFirstLen, 2);
    EXPECT_EQ(login.BarCodeLastLen, 3);
}

// Only the missing code is filled in; number and name of the row stay as they were.
TEST_F(OrganisationTest, recordWithoutCodeGetsTheDefaultCodeAndKeepsItsName)
{
    insertRecord(QStringLiteral("A1"), QString(), QStringLiteral("Own"), 0, 0);
    ASSERT_TRUE(frame::LoadOrganisation(book(), registry(), login));
    EXPECT_EQ(str(login.OrgDptNo), "1111");
    const frame::OrganRecord r = stored();
    EXPECT_EQ(str(r.OrganNO), "A1");
    EXPECT_EQ(str(r.OrganCode), "1111");
    EXPECT_EQ(str(r.OrganName), "Own");
}

TEST_F(OrganisationTest, codeOfTheRegistryRowIsKeptWhateverTheRecordSays)
{
    insertRecord(QStringLiteral("A1"), QStringLiteral("1500"), QStringLiteral("Own"), 1, 0);
    // A code already present in the context takes precedence: 1234 stays although the record says
    // 1500, and nothing is written to the registry, whose column therefore remains empty. The
    // barcode lengths still come from the record.
    login.OrgDptNo = QStringLiteral("1234");
    ASSERT_TRUE(frame::LoadOrganisation(book(), registry(), login));
    EXPECT_EQ(str(login.OrgDptNo), "1234");
    EXPECT_TRUE(registryCode().isEmpty());
    EXPECT_EQ(login.BarCodeFirstLen, 1);
}

TEST_F(OrganisationTest, bookIsLeftUnchangedWhenTheRegistryRefusesTheCode)
{
    // The registry has no account with this number, so the code cannot be stored there. The
    // default record must then not remain in the book, nor the code in the context, or the three
    // places would disagree.
    login.CurrentAccountNo = 77;
    EXPECT_FALSE(frame::LoadOrganisation(book(), registry(), login));
    EXPECT_TRUE(login.OrgDptNo.isEmpty());
    auto r = frame::ReadOrganRecord(book());
    ASSERT_TRUE(r);
    // The read itself succeeded, as checked above; an empty optional means that JBOrgan has no
    // row.
    EXPECT_FALSE(r->has_value());
}

// For an accepted code the message is left empty and is not compared.
struct CodeCase {
    const char *code;
    bool accepted;
    const char *message;
};

// gtest uses this to print the parameter; without it a failing case would show up as raw bytes
// instead of its code.
std::ostream &operator<<(std::ostream &os, const CodeCase &c) { return os << '"' << c.code << '"'; }

class OrganCodeRule : public ::testing::TestWithParam<CodeCase> {};

TEST_P(OrganCodeRule, onlyFourDigitsFrom1000To1999)
{
    const CodeCase &c = GetParam();
    const auto problem = frame::CheckOrganRecord(record(c.code));
    // CheckOrganRecord returns a problem or nothing, so an empty optional means that the record is
    // accepted.
    EXPECT_EQ(!problem.has_value(), c.accepted);
    if (problem) {
        EXPECT_EQ(problem->field, frame::OrganField::OrganCode);
        EXPECT_EQ(str(problem->message.text), c.message);
    }
}

// 1000 and 1999 are the inclusive limits, and 0999 and 2000 lie just outside, each with a message
// of its own. "12a4" has four characters but gets the same message as "123", so it is digits that
// count and not length alone.
INSTANTIATE_TEST_SUITE_P(Codes, OrganCodeRule,
                         ::testing::Values(CodeCase{"1000", true, ""}, CodeCase{"1999", true, ""},
                                           CodeCase{"0999", false, "机构标志第一位数不能为0 ！"},
                                           CodeCase{"2000", false, "The Organ Id can not be greater than 1999!"},
                                           CodeCase{"123", false, "机构标志应为4位数！"},
                                           CodeCase{"12a4", false, "机构标志应为4位数！"},
                                           CodeCase{"", false, "The COrgan ID can not be empty!"}));

TEST(OrganRecordRule, emptyCodeAndNameAreRefusedFirst)
{
    // The code 2000 is invalid too and stays so throughout the test. It is never the one reported,
    // which shows that number and name are checked before the code. The single blank in OrganNO
    // counts as empty.
    frame::OrganRecord r = record("2000");
    r.OrganNO = QStringLiteral(" ");
    auto problem = frame::CheckOrganRecord(r);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->field, frame::OrganField::OrganNO);
    EXPECT_EQ(str(problem->message.text), "The Code of the company can not be empty!");
    EXPECT_EQ(str(problem->message.title), "Hint!");
    r.OrganNO = QStringLiteral("001");
    r.OrganName.clear();
    problem = frame::CheckOrganRecord(r);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->field, frame::OrganField::OrganName);
    EXPECT_EQ(str(problem->message.text), "The Name of the company can not be empty!");
}

TEST_F(OrganisationTest, savingWritesTheRecordTheRegistryAndTheContext)
{
    ASSERT_TRUE(frame::LoadOrganisation(book(), registry(), login));
    frame::OrganRecord r = record("1888");
    r.OrganNO = QStringLiteral("HQ");
    r.TelePhone = QStringLiteral("0755-1");
    r.FirstLen = 4;
    r.LastLen = 1;
    // "001" is the number the record has in the book now, while r carries the new number "HQ". The
    // old one is needed to find the row, and the count at the end shows that the row was changed
    // and not joined by a second one.
    const auto st = frame::SaveOrganRecord(book(), registry(), login, QStringLiteral("001"), r);
    ASSERT_TRUE(st) << str(st.error());
    const frame::OrganRecord saved = stored();
    EXPECT_EQ(str(saved.OrganNO), "HQ");
    EXPECT_EQ(str(saved.OrganCode), "1888");
    EXPECT_EQ(str(saved.TelePhone), "0755-1");
    EXPECT_EQ(saved.FirstLen, 4);
    EXPECT_EQ(str(registryCode()), "1888");
    EXPECT_EQ(str(login.OrgDptNo), "1888");
    EXPECT_EQ(login.BarCodeFirstLen, 4);
    EXPECT_EQ(login.BarCodeLastLen, 1);
    EXPECT_EQ(book().scalar(QStringLiteral("SELECT COUNT(*) FROM JBOrgan")).valueOr(0).toInt(), 1);
}

TEST_F(OrganisationTest, codeInUseCannotChangeButTheRestCan)
{
    ASSERT_TRUE(frame::LoadOrganisation(book(), registry(), login));
    // The fallback is the opposite of the expected answer, here and two lines below, so a failed
    // query cannot pass as a correct result.
    EXPECT_FALSE(frame::IsOrganCodeInUse(book()).valueOr(true));
    // This one goods row is what makes the code count as in use.
    ASSERT_TRUE(book().execute(QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('1111000001', 'G1', 'Goods')")));
    ASSERT_TRUE(frame::IsOrganCodeInUse(book()).valueOr(false));

    // The code differs from the stored 1111, so the whole save is refused and both databases keep
    // the old code.
    frame::OrganRecord r = record("1888");
    EXPECT_FALSE(frame::SaveOrganRecord(book(), registry(), login, QStringLiteral("001"), r));
    EXPECT_EQ(str(stored().OrganCode), "1111");
    EXPECT_EQ(str(registryCode()), "1111");

    // With the code back at its stored value the other fields may change, even though the code is
    // still in use.
    r.OrganCode = QStringLiteral("1111");
    r.Address = QStringLiteral("Harbour Road 1");
    ASSERT_TRUE(frame::SaveOrganRecord(book(), registry(), login, QStringLiteral("001"), r));
    EXPECT_EQ(str(stored().Address), "Harbour Road 1");
}

TEST_F(OrganisationTest, failedRegistryWriteRollsTheRecordBack)
{
    ASSERT_TRUE(frame::LoadOrganisation(book(), registry(), login));
    // Changed only after loading, so that the record and the registry code exist and just the
    // registry write of the save fails. The book must then show the old code and name again, and
    // the context must keep 1111.
    login.CurrentAccountNo = 77;
    EXPECT_FALSE(frame::SaveOrganRecord(book(), registry(), login, QStringLiteral("001"), record("1888")));
    EXPECT_EQ(str(stored().OrganCode), "1111");
    EXPECT_EQ(str(stored().OrganName), "Tovex");
    EXPECT_EQ(str(login.OrgDptNo), "1111");
}

} // namespace
