/*
 * Clears an account book under different options and checks what is emptied, kept or reset. SetUp
 * fills a book with rows whose numbers tell the possible results apart, and clear() runs
 * ClearAccountBook on it with the registry, the login and a file of default data. One
 * parameterised test reads the tables back for each combination of options; the plain tests make
 * the clearing fail and expect everything as before. The organisation code is held in the book,
 * the registry and the login, and the three have to stay in step.
 */
#include "backoffice/frame/routines/books/BookClearing.h"

#include "accountdb/Procedures.h"
#include "backoffice/frame/routines/AccountTestServer.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/session/LoginOperator.h"
#include "shared/routines/PasswordHash.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <ostream>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The flags are the options as the operator would tick them, including a combination
// where beginning has no effect.
struct ClearingCase {
    const char *name;
    bool basic;
    bool beginning;
    bool operators;
};

std::ostream &operator<<(std::ostream &os, const ClearingCase &c) { return os << c.name; }

// A book with a little of everything the clearing treats differently: parties with balances,
// goods with a cost price, an extra operator with a right, a bill, stock, used bill counters,
// an organisation code, a client level, a log entry, and opening-stock bills (one audited, one
// not) in the tables the opening-stock bill will bring.
class BookClearingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { accountdb::registerProcedures(); }

    void SetUp() override
    {
        const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        // The defaults are a copy, so a test can delete the file without harming the template that
        // other tests use.
        ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/Data/Tovex.dat"), defaultsFile()));
        m_book = m_server.addBook(QStringLiteral("Shop"));
        login.CurrentAccountNo = m_book.AccountNo;
        login.CurrentUserCode = QStringLiteral("system");
        login.CurrentUserName = QStringLiteral("Administrator");
        // The code 2222 is set here, in the registry and in JBOrgan below, so the three agree
        // before the clearing.
        login.OrgDptNo = QStringLiteral("2222");
        ASSERT_TRUE(m_server.registry().execute(
            QStringLiteral("UPDATE AccountInfo SET OrgDptNo = '2222' WHERE AccountNo = :n"),
            {{QStringLiteral("n"), m_book.AccountNo}}));
        // A real hash is stored so that logging in with "secret" after the clearing is a true test
        // of whether the old password still works.
        const auto hash = frame::HashPassword(QStringLiteral("secret"));
        ASSERT_TRUE(hash);
        run("UPDATE JBUser SET Password = :p WHERE UserNo = '001'", {{QStringLiteral("p"), *hash}});
        // Current totals differ from the beginning values: the client owes 80 of which 50 is the
        // beginning balance, the supplier is due 70 with 20, the account holds 150 with 100. Stock
        // of 99 and a cost of 9 match nothing in the opening-stock bills. OS1 holds 10 + 5 = 15
        // pieces at 4; counting the unaudited OS2 as well would give 22, and its price of 100
        // would distort the cost.
        for (const char *sql : {
                 "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, PreAmount, NeedRecive, SaleAmount, SaleCount) "
                 "VALUES ('0001', 'C1', 'Client', 50, 80, 30, 3)",
                 "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName, PreAmount, NeedPay, BuyAmount, BuyCount) "
                 "VALUES ('0001', 'S1', 'Supplier', 20, 70, 50, 2)",
                 "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CostPrice, LastBuyPrice, LastBuyDate) "
                 "VALUES ('0001', 'G1', 'Goods', 9, 9, '2026-01-02 00:00:00')",
                 "UPDATE JBAccountDetail SET BeginAmount = 100, Amount = 150 WHERE AccSubjectNo = '001'",
                 "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, TypeNo) "
                 "VALUES ('003', '003', 'Card', '21120016')",
                 "INSERT INTO JBUser (UserNo, UserCode, UserName, Password, SystemFlag) VALUES ('002', 'clerk', 'Clerk', "
                 "'', 0)",
                 "INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) VALUES ('002', '00110020', '1')",
                 "INSERT INTO CKJHCheck (OrderNo, SupplierNo) VALUES ('JH1', '0001')",
                 "INSERT INTO CKJHCheckDetail (OrderNo, SerialNo, GoodsNo, Price) VALUES ('JH1', 1, '0001', 9)",
                 "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('S1', '0001', 99)",
                 "UPDATE JBBill SET OrderNo = 5, BillLine = 3, BillCount = 2, BillDate = '2026-03-01 00:00:00'",
                 "INSERT INTO JBOrgan (OrganNO, OrganCode, OrganName) VALUES ('001', '2222', 'Shop')",
                 "INSERT INTO JBClientLevel (ClientLevelNo, LevelCode, LevelName) VALUES ('01', 'L1', 'Gold')",
                 "INSERT INTO CKInitStore (OrderNo, StoreNo, CheckFlag) VALUES ('OS1', 'S1', 1), ('OS2', 'S1', 0)",
                 "INSERT INTO CKInitStoreDetail (OrderNo, SerialNo, GoodsNo, CKPrice, Quantity) VALUES "
                 "('OS1', 1, '0001', 4, 10), ('OS1', 2, '0001', 4, 5), ('OS2', 1, '0001', 100, 7)",
                 "INSERT INTO CKInitStoreDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES "
                 "('OS1', 1, '001', '001', 6), ('OS1', 2, '001', '001', 9), ('OS2', 1, '001', '001', 7)",
             })
            run(sql);
        ASSERT_TRUE(frame::WriteUserLog(book(), QStringLiteral("Clerk"), QStringLiteral("before the clearing")));
        // Taken once the book is filled, so the tests can require that these shipped tables keep
        // all their rows without fixing the number.
        m_bills = count("SELECT count(*) FROM JBBill");
        m_modules = count("SELECT count(*) FROM XTModule");
    }

    db::Connection &book() { return m_server.bookConnection(m_book); }
    QString defaultsFile() const { return frame::DataFolder() + QStringLiteral("Tovex.dat"); }
    // A failed ASSERT returns from this helper only; the caller goes on, but the test is already
    // marked as failed.
    void run(const char *sql, const db::Params &params = {})
    {
        const auto r = book().execute(QString::fromLatin1(sql), params);
        ASSERT_TRUE(r) << sql << ": " << str(r.error());
    }
    // Returns the first value of any query as an integer, not only of a count. The -1 after an
    // error cannot be mistaken for an expected number.
    int count(const char *sql)
    {
        const auto n = book().scalar(QString::fromLatin1(sql));
        EXPECT_TRUE(n) << sql << ": " << str(n.error());
        return n ? n->toInt() : -1;
    }
    double number(const char *sql)
    {
        const auto n = book().scalar(QString::fromLatin1(sql));
        EXPECT_TRUE(n) << sql << ": " << str(n.error());
        return n ? n->toDouble() : -1;
    }
    QString text(const char *sql)
    {
        const auto t = book().scalar(QString::fromLatin1(sql));
        EXPECT_TRUE(t) << sql << ": " << str(t.error());
        return t ? t->toString() : QString();
    }
    // Reads the registry database, not the book, as the code is stored in both. A failed read
    // gives an empty string, which matches neither 1111 nor 2222.
    QString registryCode()
    {
        return m_server.registry()
            .scalar(QStringLiteral("SELECT OrgDptNo FROM AccountInfo WHERE AccountNo = :n"),
                    {{QStringLiteral("n"), m_book.AccountNo}})
            .valueOr({})
            .toString();
    }
    // The login member itself is passed, so the tests can see whether the clearing changed its
    // OrgDptNo.
    Result<frame::Logged> clear(const frame::ClearingOptions &options)
    {
        return frame::ClearAccountBook(book(), m_server.registry(), login, options, defaultsFile(),
                                       [this](int percent) { m_progress << percent; });
    }
    // Nothing of the fixture has gone.
    void expectUnchanged()
    {
        EXPECT_EQ(count("SELECT count(*) FROM JBClient"), 1);
        // The shipped operator 001 and the clerk added by SetUp.
        EXPECT_EQ(count("SELECT count(*) FROM JBUser"), 2);
        EXPECT_EQ(count("SELECT count(*) FROM CKJHCheck"), 1);
        EXPECT_DOUBLE_EQ(number("SELECT Quantity FROM CKCurrStore"), 99.0);
        // This reads the bill counter itself, which SetUp set to 5.
        EXPECT_EQ(count("SELECT OrderNo FROM JBBill WHERE BillName = 'CKJHCheck'"), 5);
        EXPECT_EQ(str(text("SELECT OrganCode FROM JBOrgan")), "2222");
        EXPECT_EQ(str(registryCode()), "2222");
        // The login lives in memory, where a database rollback does not reach, so it is checked
        // separately.
        EXPECT_EQ(str(login.OrgDptNo), "2222");
    }

    test::MessageRecorder m_messages;
    test::AccountTestServer m_server;
    frame::AccountBook m_book;
    frame::LoginContext login;
    QList<int> m_progress;
    int m_bills = 0;
    int m_modules = 0;
};

// Adds parameters to the fixture through the interface class, because BookClearingTest is already
// derived from Test and also serves the tests without parameters.
class ClearingOptionsTest : public BookClearingTest, public ::testing::WithParamInterface<ClearingCase> {};

TEST_P(ClearingOptionsTest, emptiesWhatTheOptionsDoNotKeep)
{
    const ClearingCase c = GetParam();
    // Beginning data belong to the basic data, so without those the option has no effect. The
    // options go to clear() as they are, which leaves it to ClearAccountBook to apply this rule.
    const bool beginning = c.basic && c.beginning;
    const auto st = clear({c.basic, c.beginning, c.operators});
    ASSERT_TRUE(st) << str(st.error());
    EXPECT_TRUE(m_messages.messages.isEmpty()) << str(m_messages.lastText());
    ASSERT_FALSE(m_progress.isEmpty());
    EXPECT_EQ(m_progress.last(), 100);

    // Bills, stock and counters go in every case; shipped tables and the log stay.
    EXPECT_EQ(count("SELECT count(*) FROM CKJHCheck"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM CKJHCheckDetail"), 0);
    // The bill types stay as rows; only their counters, dates and line numbers become null.
    EXPECT_EQ(count("SELECT count(*) FROM JBBill"), m_bills);
    EXPECT_EQ(count("SELECT count(*) FROM JBBill WHERE OrderNo IS NOT NULL OR BillLine IS NOT NULL "
                    "OR BillCount IS NOT NULL OR BillDate IS NOT NULL"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM XTModule"), m_modules);
    EXPECT_EQ(count("SELECT count(*) FROM XTUserLog WHERE ActionContent = 'before the clearing'"), 1);
    // The clearing writes one entry of its own beside the older ones.
    EXPECT_EQ(count("SELECT count(*) FROM XTUserLog WHERE ActionContent LIKE 'Account-book clearing%'"), 1);

    // Basic data, their totals and their beginning balances.
    EXPECT_EQ(count("SELECT count(*) FROM JBClient"), c.basic ? 1 : 0);
    EXPECT_EQ(count("SELECT count(*) FROM JBSupplier"), c.basic ? 1 : 0);
    EXPECT_EQ(count("SELECT count(*) FROM JBClientLevel"), c.basic ? 1 : 0);
    if (c.basic) {
        // What the client owes falls back from 80 to the beginning balance of 50, or to 0 when
        // that is not kept either.
        EXPECT_DOUBLE_EQ(number("SELECT NeedRecive FROM JBClient"), beginning ? 50.0 : 0.0);
        EXPECT_DOUBLE_EQ(number("SELECT PreAmount FROM JBClient"), beginning ? 50.0 : 0.0);
        EXPECT_DOUBLE_EQ(number("SELECT SaleAmount + SaleCount FROM JBClient"), 0.0);
        EXPECT_DOUBLE_EQ(number("SELECT NeedPay FROM JBSupplier"), beginning ? 20.0 : 0.0);
        EXPECT_DOUBLE_EQ(number("SELECT BuyAmount + BuyCount FROM JBSupplier"), 0.0);
        // The two default accounts and the card account 003 from SetUp.
        EXPECT_EQ(count("SELECT count(*) FROM JBAccountDetail"), 3);
        EXPECT_DOUBLE_EQ(number("SELECT Amount FROM JBAccountDetail WHERE AccSubjectNo = '001'"),
                         beginning ? 100.0 : 0.0);
        // Both audited lines cost 4, so the price is 4 with the beginning data. A 9 would be the
        // old price, and anything above 4 a sign that OS2 was counted.
        EXPECT_DOUBLE_EQ(number("SELECT CostPrice FROM JBGoods"), beginning ? 4.0 : 0.0);
        EXPECT_EQ(count("SELECT count(*) FROM JBGoods WHERE LastBuyDate IS NULL AND LastBuyPrice = 0"), 1);
        EXPECT_EQ(str(text("SELECT OrganCode FROM JBOrgan")), "2222");
        EXPECT_EQ(str(registryCode()), "2222");
    } else {
        EXPECT_EQ(count("SELECT count(*) FROM JBGoods"), 0);
        // With the basic data gone, the default accounts 001 and 002 must be there again with zero
        // balances, and account 003 must not.
        EXPECT_EQ(count("SELECT count(*) FROM JBAccountDetail WHERE AccSubjectNo IN ('001', '002') AND SysFlag = 1 "
                        "AND Amount = 0 AND BeginAmount = 0"),
                  2);
        EXPECT_EQ(count("SELECT count(*) FROM JBAccountDetail"), 2);
        EXPECT_EQ(count("SELECT count(*) FROM JBExpenseType WHERE TypeNo IN ('10001', '10002')"), 2);
        // The organisation record comes back with the default code, in the registry too.
        EXPECT_EQ(str(text("SELECT OrganCode FROM JBOrgan")), "1111");
        EXPECT_EQ(str(registryCode()), "1111");
        EXPECT_EQ(str(login.OrgDptNo), "1111");
    }

    // Stock comes back from the audited opening-stock bills only with the beginning data.
    EXPECT_EQ(count("SELECT count(*) FROM CKInitStore"), beginning ? 2 : 0);
    if (beginning) {
        EXPECT_DOUBLE_EQ(number("SELECT Quantity FROM CKCurrStore WHERE StoreNo = 'S1' AND GoodsNo = '0001'"), 15.0);
        EXPECT_DOUBLE_EQ(number("SELECT Quantity FROM CKCurrStoreCS WHERE StoreNo = 'S1' AND GoodsNo = '0001' "
                                "AND ColorNo = '001' AND SizeNo = '001'"),
                         15.0);
        // A single row also shows that the old stock of 99 was replaced and not kept beside the
        // new.
        EXPECT_EQ(count("SELECT count(*) FROM CKCurrStore"), 1);
    } else {
        EXPECT_EQ(count("SELECT count(*) FROM CKCurrStore"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM CKCurrStoreCS"), 0);
    }

    // Operators: kept with their rights, or the default administrator without a password.
    EXPECT_EQ(count("SELECT count(*) FROM XTOPRight"), c.operators ? 1 : 0);
    if (c.operators) {
        EXPECT_EQ(count("SELECT count(*) FROM JBUser"), 2);
        EXPECT_FALSE(text("SELECT Password FROM JBUser WHERE UserNo = '001'").isEmpty());
    } else {
        EXPECT_EQ(count("SELECT count(*) FROM JBUser"), 1);
        EXPECT_EQ(count("SELECT count(*) FROM JBUser WHERE UserNo = '001' AND UserCode = 'system' "
                        "AND UserName = 'Administrator' AND SystemFlag = 1 AND Password = ''"),
                  1);
        // The same operator is tried twice: the old password must be rejected, while an empty one
        // leads to choosing a new password.
        const auto old = frame::CheckOperatorLogin(book(), QStringLiteral("Administrator"), QStringLiteral("secret"));
        ASSERT_TRUE(old) << str(old.error());
        EXPECT_EQ(old->outcome, frame::LoginOutcome::WrongPassword) << "the old password is gone";
        const auto first = frame::CheckOperatorLogin(book(), QStringLiteral("Administrator"), QString());
        ASSERT_TRUE(first) << str(first.error());
        EXPECT_EQ(first->outcome, frame::LoginOutcome::NewPasswordNeeded) << "the first login sets a password";
    }
}

// The prefix is empty, so the test names start with the class name, and the function at the end
// replaces the default index with the name of the case.
INSTANTIATE_TEST_SUITE_P(, ClearingOptionsTest,
                         ::testing::Values(ClearingCase{"nothing", false, false, false},
                                           ClearingCase{"basic", true, false, false},
                                           ClearingCase{"basicAndBeginning", true, true, false},
                                           ClearingCase{"operators", false, false, true},
                                           ClearingCase{"beginningWithoutBasicCountsForNothing", false, true, false},
                                           ClearingCase{"basicAndOperators", true, false, true},
                                           ClearingCase{"everything", true, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BookClearingTest, onlyTheSystemAdministratorClears)
{
    // Only the flag in the book changes; the login still names the same administrator. The refusal
    // must therefore come from what the book says.
    ASSERT_TRUE(book().execute(QStringLiteral("UPDATE JBUser SET SystemFlag = 0 WHERE UserNo = '001'")));
    const auto st = clear({});
    ASSERT_FALSE(st);
    EXPECT_EQ(str(st.error()), frame::OnlySystemAdminClearsText);
    expectUnchanged();
}

TEST_F(BookClearingTest, aFailureAnywhereLeavesTheBookAsItWas)
{
    // The first steps succeed; the commit then finds stock of goods the book does not have.
    run("INSERT INTO CKInitStoreDetail (OrderNo, SerialNo, GoodsNo, CKPrice, Quantity) VALUES ('OS1', 9, 'nope', 1, 1)");
    // All options are on so that the opening stock is counted again; the added line belongs to the
    // audited OS1 and so takes part.
    EXPECT_FALSE(clear({true, true, true}));
    expectUnchanged();
    // A complete clearing would have set this price anew, so the old 9 shows that earlier steps
    // were undone too.
    EXPECT_DOUBLE_EQ(number("SELECT CostPrice FROM JBGoods"), 9.0);

    // The second failure has another cause. The bad stock line is still in the book, so the error
    // must name the defaults file to show which of the two stopped the run.
    ASSERT_TRUE(QFile::remove(defaultsFile()));
    const auto st = clear({});
    ASSERT_FALSE(st);
    EXPECT_TRUE(st.error().contains(defaultsFile())) << str(st.error());
    expectUnchanged();
}

} // namespace
