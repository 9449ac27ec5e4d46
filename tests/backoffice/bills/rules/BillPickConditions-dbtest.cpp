/*
 * Checks the conditions by which purchase orders are picked, running them on a scratch database
 * with the book schema. SetUp stores a few orders dated relative to today; a test builds a
 * condition from a search, a filter or an order number and gives it to OpenPickRows together with
 * SQL from the module metadata. A condition is a text with named values beside it, so the tests
 * can check that typed text does not get into the SQL. The helper listed() reduces a result to
 * sorted order numbers, which keeps the expectations independent of row order. Recognising a
 * caller's condition on audited bills and reading dates are tested without a database.
 */
#include "backoffice/bills/rules/pick/BillPickConditions.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

using namespace tvx;
using bills::PickState;
using frame::SqlCondition;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// One order to store, dated as days from today so that the search window keeps its meaning
// whenever the test runs. The flag is a QVariant because one order needs a null there.
struct StoredBill {
    const char *orderNo;
    int daysFromToday;
    const char *time;
    QVariant checkFlag;
    const char *supplierNo;
    const char *memo;
};

// Around today's 16-day window: its two edge days late and early in the day, one day
// outside on each side, an audited bill, a bill without a state, and a number with a "%".
const QList<StoredBill> Bills{
    {"PO0012A", 0, "10:00:00", 0, "S1", "urgent"},  {"PO0099", -15, "23:30:00", 0, "S2", ""},
    {"PO0100", -16, "09:00:00", 0, "S1", ""},       {"PO10012", 0, "08:00:00", 1, "S1", ""},
    {"PO0120", 1, "00:00:00", 0, "S2", ""},         {"PO5%1", -1, "12:00:00", 0, "S2", ""},
    {"PO0200", -3, "12:00:00", QVariant(), "S2", ""}};

class BillPickConditionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        const QDate today = QDate::currentDate();
        for (const StoredBill &b : Bills) {
            // The time of day matters at the edges: 23:30 on the first day of the window must
            // still count, and 00:00 of tomorrow must not.
            const QDateTime at(today.addDays(b.daysFromToday), QTime::fromString(QString::fromLatin1(b.time)));
            auto st = db().execute(QStringLiteral("INSERT INTO JHOrder (OrderNo, OrderDate, CheckFlag, SupplierNo, Memo) "
                                                  "VALUES (:No, :At, :Flag, :Supplier, :Memo)"),
                                   {{"No", QString::fromLatin1(b.orderNo)},
                                    {"At", at},
                                    {"Flag", b.checkFlag},
                                    {"Supplier", QString::fromLatin1(b.supplierNo)},
                                    {"Memo", QString::fromLatin1(b.memo)}});
            ASSERT_TRUE(st) << str(st.error());
        }
        // Two lines for one order and one for another. The rest have none.
        for (const auto &[no, serial] : {std::pair{"PO0012A", 1}, {"PO0012A", 2}, {"PO10012", 1}}) {
            auto st = db().execute(QStringLiteral("INSERT INTO JHOrderDetail (OrderNo, SerialNo, Quantity) VALUES (:No, :S, 1)"),
                                   {{"No", QString::fromLatin1(no)}, {"S", serial}});
            ASSERT_TRUE(st) << str(st.error());
        }
    }
    db::Connection &db() { return m_catalog.connection(); }

    QString sqlOf(const QString &key)
    {
        auto sql = frame::GetModuleSQL(db(), key);
        EXPECT_TRUE(sql) << str(sql.error());
        return sql.valueOr(QString());
    }
    // The bill numbers the purchase-order list shows under the condition, sorted.
    QStringList listed(const Result<SqlCondition> &condition)
    {
        // An error becomes a single entry in angle brackets. It matches no expected list of
        // numbers, and the failed comparison then prints the cause.
        if (!condition)
            return {QStringLiteral("<%1>").arg(condition.error())};
        auto rows = bills::OpenPickRows(db(), sqlOf(QStringLiteral("SQLSelectBOrder")), *condition);
        if (!rows)
            return {QStringLiteral("<%1>").arg(rows.error())};
        QStringList numbers;
        for (int r = 0; r < rows->rowCount(); ++r)
            numbers << rows->value(r, QStringLiteral("OrderNo")).toString();
        numbers.sort();
        return numbers;
    }

    test::ScratchCatalog m_catalog;
};

// Sorts the expected numbers as listed() sorts the found ones, so a case may name them in any
// order.
QStringList numbers(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    out.sort();
    return out;
}

TEST_F(BillPickConditionsTest, SearchListsTheBillsOfDatesStateAndNumberPart)
{
    const QDate today = QDate::currentDate();
    const SqlCondition s1{QStringLiteral("a.SupplierNo = :Supplier"), {{QStringLiteral("Supplier"), QStringLiteral("S1")}}};
    struct Case {
        const char *name;
        SqlCondition callerWhere;
        PickState state;
        int fromDays;
        int toDays;
        QString part;
        QStringList expected;
    };
    // From -15 to 0 are 16 days with both ends included, which leaves out PO0100 at -16 and PO0120
    // at +1; widening by a day on each side brings in both. Pending covers the flag 0 and a
    // missing flag, as with PO0200. The part " 0012 " is trimmed and matches inside PO0012A as
    // well as at the end of PO10012.
    const QList<Case> cases{
        {"default period, pending or without state", {}, PickState::Pending, -15, 0, {},
         numbers({"PO0012A", "PO0099", "PO5%1", "PO0200"})},
        {"audited", {}, PickState::Audited, -15, 0, {}, numbers({"PO10012"})},
        {"every state", {}, PickState::All, -15, 0, {}, numbers({"PO0012A", "PO0099", "PO5%1", "PO0200", "PO10012"})},
        {"the day outside each edge", {}, PickState::All, -16, 1, {},
         numbers({"PO0012A", "PO0099", "PO0100", "PO10012", "PO0120", "PO5%1", "PO0200"})},
        {"number part anywhere in the number", {}, PickState::All, -15, 0, QStringLiteral(" 0012 "),
         numbers({"PO0012A", "PO10012"})},
        {"number part in another letter case", {}, PickState::All, -15, 0, QStringLiteral("po00"),
         numbers({"PO0012A", "PO0099"})},
        {"a % in the part is a percent sign", {}, PickState::All, -15, 0, QStringLiteral("%"), numbers({"PO5%1"})},
        {"quotes in the part are text", {}, PickState::All, -15, 0, QStringLiteral("x' OR '1'='1"), {}},
        {"the caller's condition and its value", s1, PickState::Pending, -15, 0, {}, numbers({"PO0012A"})},
        {"the caller's condition with the number part", s1, PickState::All, -15, 0, QStringLiteral("0012"),
         numbers({"PO0012A", "PO10012"})},
    };
    for (const Case &c : cases) {
        // Adds the case name to any failure below, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        const bills::BillPickSearch search{c.callerWhere, c.state, today.addDays(c.fromDays), today.addDays(c.toDays),
                                           c.part};
        const Result<SqlCondition> condition = bills::PickSearchCondition(db().dialect(), search);
        EXPECT_EQ(listed(condition), c.expected);
        // A blank part is left out because every text contains the empty string. For the part "%"
        // the check is strict: the condition's text may then hold no percent sign at all, not even
        // one as a wildcard.
        if (condition && !c.part.trimmed().isEmpty()) {
            EXPECT_FALSE(condition->text.contains(c.part.trimmed())) << str(condition->text);
        }
    }
}

TEST_F(BillPickConditionsTest, AdvancedFilterIgnoresTheDatesButKeepsStateAndCallersCondition)
{
    const SqlCondition bySupplier{QStringLiteral("a.SupplierNo = :Cond1"), {{QStringLiteral("Cond1"), QStringLiteral("S1")}}};
    const SqlCondition byMemo{QStringLiteral("a.Memo = :Cond1"), {{QStringLiteral("Cond1"), QStringLiteral("urgent")}}};
    // Joined without brackets, the "Or 1=1" would let through every order. The check further down
    // therefore fails if the filter is not enclosed before it is combined.
    const SqlCondition orFilter{QStringLiteral("a.Memo = :Cond1 Or 1=1"), {{QStringLiteral("Cond1"), QStringLiteral("x")}}};
    const SqlCondition audited{QStringLiteral("a.CheckFlag=1"), {}};
    // PO0100 lies outside the default period and is listed all the same. PO10012 has the same
    // supplier but is audited, so Pending leaves it out.
    EXPECT_EQ(listed(bills::PickFilterCondition({}, bySupplier, PickState::Pending)), numbers({"PO0012A", "PO0100"}));
    EXPECT_EQ(listed(bills::PickFilterCondition({}, byMemo, PickState::All)), numbers({"PO0012A"}));
    EXPECT_EQ(listed(bills::PickFilterCondition(audited, bySupplier, PickState::Audited)), numbers({"PO10012"}));
    // An "Or" of the operator's filter cannot reach past the caller's condition or the state.
    EXPECT_EQ(listed(bills::PickFilterCondition(audited, orFilter, PickState::Audited)), numbers({"PO10012"}));
    // A caller's parameter named like the filter's is refused rather than one overwriting the other.
    const SqlCondition clash{QStringLiteral("a.SupplierNo = :Cond1"), {{QStringLiteral("Cond1"), QStringLiteral("S2")}}};
    EXPECT_FALSE(bills::PickFilterCondition(clash, byMemo, PickState::All));
}

TEST_F(BillPickConditionsTest, LinesAreThoseOfTheCurrentBillOnly)
{
    const QString lineSql = sqlOf(QStringLiteral("SQLSelectBOrderDetail"));
    // An empty number and "PO%" find no lines, although the query itself succeeds. The number is
    // compared as a whole, so the percent sign does not act as a wildcard.
    for (const auto &[orderNo, count] : {std::pair{"PO0012A", 2}, {"PO10012", 1}, {"", 0}, {"PO%", 0}}) {
        SCOPED_TRACE(orderNo);
        auto rows = bills::OpenPickRows(db(), lineSql, bills::PickLinesCondition(QString::fromLatin1(orderNo)));
        ASSERT_TRUE(rows) << str(rows.error());
        EXPECT_EQ(rows->rowCount(), count);
    }
}

TEST_F(BillPickConditionsTest, BrokenSqlOrMissingDatesFail)
{
    const QDate today = QDate::currentDate();
    // Month 13 makes an invalid date, and the condition is refused with its own message instead of
    // searching with one end open.
    const Result<SqlCondition> noBegin =
        bills::PickSearchCondition(db().dialect(), {{}, PickState::All, bills::PickDateOf(QStringLiteral("2026-13-01")), today, {}});
    ASSERT_FALSE(noBegin);
    EXPECT_EQ(noBegin.error(), QString::fromLatin1(bills::PickDatesMissingText));
    // The condition goes in at the %s of the SQL. An unknown table comes back as a failed result.
    EXPECT_FALSE(bills::OpenPickRows(db(), QStringLiteral("SELECT a.OrderNo FROM NoSuchTable a WHERE (%s)"),
                                     bills::PickLinesCondition(QStringLiteral("PO1"))));
    // Without a %s there is no place for the condition. This must fail, since running the
    // statement as it stands would list all orders.
    EXPECT_FALSE(bills::OpenPickRows(db(), QStringLiteral("SELECT a.OrderNo FROM JHOrder a"),
                                     bills::PickLinesCondition(QStringLiteral("PO1"))));
}

TEST(BillPickState, CallersConditionOnAuditedBillsFixesTheState)
{
    // Letter case, an alias, spaces and a COALESCE around the column make no difference. "=10"
    // shows that the 1 must be the whole value, and the StopFlag case that another column does not
    // count.
    const QList<std::pair<const char *, bool>> cases{{"CheckFlag=1", true},          {"a.checkflag = 1", true},
                                                      {"COALESCE(a.CHECKFLAG, 0) = 1", true}, {"a.CheckFlag=0", false}, {"a.CheckFlag=10", false},
                                                      {" COALESCE(a.StopFlag,0)=0 ", false}, {"", false}};
    for (const auto &[text, fixes] : cases)
        EXPECT_EQ(bills::FixesAuditedState({QString::fromLatin1(text), {}}), fixes) << text;
    EXPECT_EQ(bills::PickDateOf(QStringLiteral("2026-02-28")), QDate(2026, 2, 28));
    // Refused are an empty text, a day that does not exist, another order of the parts, and a
    // short month with a stray letter at the end.
    for (const char *bad : {"", "2026-02-30", "28.02.2026", "2026-2-28x"})
        EXPECT_FALSE(bills::PickDateOf(QString::fromLatin1(bad)).isValid()) << bad;
}

} // namespace
