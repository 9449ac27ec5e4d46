#include "backoffice/bills/rules/BillDocument.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;
using bills::BillDocument;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// A goods bill of our own with colour/size rows, opened from its dictionary keys.
const char *const Triple =
    "CREATE TABLE TstBill (OrderNo VARCHAR(20) NOT NULL PRIMARY KEY, OrderDate DATETIME, Operator VARCHAR(50), "
    " StoreNo VARCHAR(20), Quantity DECIMAL(18,3), Amount DECIMAL(18,4), CheckFlag SMALLINT);"
    "CREATE TABLE TstBillDetail (OrderNo VARCHAR(20) NOT NULL, SerialNo INTEGER NOT NULL, GoodsNo VARCHAR(20), "
    " Quantity DECIMAL(18,3), Amount DECIMAL(18,4), PRIMARY KEY (OrderNo, SerialNo));"
    "CREATE TABLE TstBillDetailCS (OrderNo VARCHAR(20) NOT NULL, SerialNo INTEGER NOT NULL, ColorNo VARCHAR(20) NOT NULL, "
    " SizeNo VARCHAR(20) NOT NULL, Quantity DECIMAL(18,3), PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo));"
    "INSERT INTO XTSqlData (DataNo, DataType, DataSql) VALUES "
    "('SQLTst', 'Bill', 'SELECT a.* FROM TstBill a WHERE (%s)'), "
    "('SQLTstDetail', 'Bill', 'SELECT a.* FROM TstBillDetail a WHERE (%s) ORDER BY a.SerialNo'), "
    "('SQLTstDetailCS', 'Bill', 'SELECT a.* FROM TstBillDetailCS a WHERE (%s) ORDER BY a.SerialNo, a.ColorNo, a.SizeNo');"
    "INSERT INTO JBBill (BillName, PreNo) VALUES ('TstBill', 'TB')";

bills::BillKind tstKind()
{
    bills::BillKind kind;
    kind.caption = QStringLiteral("Test bill");
    kind.headerKey = QStringLiteral("SQLTst");
    kind.linesKey = QStringLiteral("SQLTstDetail");
    kind.csKey = QStringLiteral("SQLTstDetailCS");
    kind.headerTable = QStringLiteral("TstBill");
    kind.linesTable = QStringLiteral("TstBillDetail");
    kind.csTable = QStringLiteral("TstBillDetailCS");
    kind.billName = QStringLiteral("TstBill");
    kind.sumColumns = {QStringLiteral("Quantity"), QStringLiteral("Amount")};
    return kind;
}

class ColorSizeBillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(accountdb::createBookSchema(db()));
        const Status made = db().executeScript(db().dialect().translateDdl(QString::fromLatin1(Triple)));
        ASSERT_TRUE(made) << str(made.error());
        login.CurrentUserName = QStringLiteral("Ann");
        login.OrgDptNo = QStringLiteral("1000");
        login.DefaultStoreNo = QStringLiteral("W1");
    }
    db::Connection &db() { return m_catalog.connection(); }
    int count(const char *table)
    {
        auto n = db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        EXPECT_TRUE(n) << str(n.error());
        return n ? n->toInt() : -1;
    }
    void addLine(BillDocument &bill, int serial, const QString &goods, const QList<QPair<QString, int>> &sizes)
    {
        int total = 0;
        for (const auto &[size, quantity] : sizes) {
            bill.colorSizes.append();
            bill.colorSizes.setValue(QStringLiteral("SerialNo"), serial);
            bill.colorSizes.setValue(QStringLiteral("ColorNo"), QStringLiteral("C1"));
            bill.colorSizes.setValue(QStringLiteral("SizeNo"), size);
            bill.colorSizes.setValue(QStringLiteral("Quantity"), quantity);
            ASSERT_TRUE(bill.colorSizes.post());
            total += quantity;
        }
        bill.lines.append();
        bill.lines.setValue(QStringLiteral("SerialNo"), serial);
        bill.lines.setValue(QStringLiteral("GoodsNo"), goods);
        bill.lines.setValue(QStringLiteral("Quantity"), total);
        bill.lines.setValue(QStringLiteral("Amount"), total * 10);
        ASSERT_TRUE(bill.lines.post());
    }

    test::ScratchCatalog m_catalog;
    test::MessageRecorder messages;
    frame::LoginContext login;
};

TEST_F(ColorSizeBillTest, ThreeTablesAreSavedResavedAndDeletedTogether)
{
    BillDocument bill(db(), login, tstKind());
    ASSERT_TRUE(bill.startNew());
    EXPECT_EQ(bill.header.value(0, "StoreNo").toString(), QStringLiteral("W1"));
    EXPECT_EQ(bill.header.value(0, "Operator").toString(), QStringLiteral("Ann"));
    addLine(bill, 1, "G1", {{"S1", 2}, {"S2", 3}});
    addLine(bill, 2, "", {});
    addLine(bill, 3, "G2", {{"S1", 1}});
    Status saved = bill.save();
    ASSERT_TRUE(saved) << str(saved.error());
    EXPECT_EQ(count("TstBill"), 1);
    EXPECT_EQ(count("TstBillDetail"), 2) << "the line without goods is blank";
    EXPECT_EQ(count("TstBillDetailCS"), 3);
    auto joined = db().scalar(QStringLiteral(
        "SELECT COUNT(*) FROM TstBillDetailCS c JOIN TstBillDetail d ON d.OrderNo = c.OrderNo AND d.SerialNo = c.SerialNo "
        "JOIN TstBill h ON h.OrderNo = d.OrderNo"));
    EXPECT_EQ(joined.valueOr(-1).toInt(), 3) << "every row carries the taken number";
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT Quantity FROM TstBill")).valueOr(-1).toDouble(), 6);

    BillDocument reopened(db(), login, tstKind());
    ASSERT_TRUE(reopened.open(bill.orderNo()));
    ASSERT_EQ(reopened.colorSizes.rowCount(), 3);
    reopened.colorSizes.first();
    ASSERT_TRUE(reopened.colorSizes.deleteCurrent());
    saved = reopened.save();
    ASSERT_TRUE(saved) << str(saved.error());
    EXPECT_EQ(count("TstBillDetail"), 2);
    EXPECT_EQ(count("TstBillDetailCS"), 2);

    // An audited bill keeps all its rows.
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE TstBill SET CheckFlag = 1")));
    EXPECT_FALSE(reopened.remove());
    EXPECT_EQ(count("TstBillDetailCS"), 2);
    ASSERT_TRUE(db().execute(QStringLiteral("UPDATE TstBill SET CheckFlag = 0")));
    const Status removed = reopened.remove();
    ASSERT_TRUE(removed) << str(removed.error());
    EXPECT_EQ(count("TstBill") + count("TstBillDetail") + count("TstBillDetailCS"), 0);
}

TEST_F(ColorSizeBillTest, DictionaryKeyWithoutSqlOpensNothing)
{
    bills::BillKind kind = tstKind();
    kind.csKey = QStringLiteral("SQLMissing");
    BillDocument bill(db(), login, kind);
    EXPECT_FALSE(bill.open(QStringLiteral("TB1")));
    EXPECT_FALSE(bill.startNew());
    EXPECT_TRUE(bill.header.isEmpty());
}

} // namespace
