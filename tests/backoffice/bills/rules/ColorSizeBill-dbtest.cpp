#include "backoffice/bills/rules/BillDocument.h"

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
    int count(const QString &table)
    {
        auto n = db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        EXPECT_TRUE(n) << str(n.error());
        return n ? n->toInt() : -1;
    }
    void addLine(BillDocument &bill, int serial, const QString &goods, const QList<QPair<QString, int>> &sizes)
    {
        QList<gb::Cell> cells;
        for (const auto &[size, quantity] : sizes)
            cells.append({gb::Colors[0], size, double(quantity)});
        const Status added = gb::AddLine(bill, serial, goods, 10, cells);
        ASSERT_TRUE(added) << str(added.error());
    }

    test::GoodsBillBook m_book;
    test::MessageRecorder messages;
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
    auto joined = db().scalar(QStringLiteral(
        "SELECT COUNT(*) FROM CKJHCheckDetailCS c JOIN CKJHCheckDetail d ON d.OrderNo = c.OrderNo AND d.SerialNo = c.SerialNo "
        "JOIN CKJHCheck h ON h.OrderNo = d.OrderNo"));
    EXPECT_EQ(joined.valueOr(-1).toInt(), 3) << "every row carries the taken number";
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT Amount FROM CKJHCheck")).valueOr(-1).toDouble(), 60);

    BillDocument reopened(db(), login, gb::Kind());
    ASSERT_TRUE(reopened.open(bill.orderNo()));
    ASSERT_EQ(reopened.colorSizes.rowCount(), 3);
    reopened.colorSizes.first();
    ASSERT_TRUE(reopened.colorSizes.deleteCurrent());
    saved = reopened.save();
    ASSERT_TRUE(saved) << str(saved.error());
    EXPECT_EQ(count(gb::LinesTable), 2);
    EXPECT_EQ(count(gb::CsTable), 2);

    // An audited bill keeps all its rows.
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKJHCheck SET CheckFlag = 1")));
    EXPECT_FALSE(reopened.remove());
    EXPECT_EQ(count(gb::CsTable), 2);
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE CKJHCheck SET CheckFlag = 0")));
    const Status removed = reopened.remove();
    ASSERT_TRUE(removed) << str(removed.error());
    EXPECT_EQ(count(gb::HeaderTable) + count(gb::LinesTable) + count(gb::CsTable), 0);
}

TEST_F(ColorSizeBillTest, DictionaryKeyWithoutSqlOpensNothing)
{
    bills::BillKind kind = gb::Kind();
    kind.csKey = QStringLiteral("SQLMissing");
    BillDocument bill(db(), login, kind);
    EXPECT_FALSE(bill.open(QStringLiteral("JH1")));
    EXPECT_FALSE(bill.startNew());
    EXPECT_TRUE(bill.header.isEmpty());
}

} // namespace
