/*
 * Runs the save of a goods record against a scripted book and reads the tables back with SQL.
 * save() prepares the record, hands it to SaveRecord and, in the callback, writes the goods' own
 * colour and size groups and then its components. The record is a fixture member that carries over
 * between saves: the key it gains in a first save turns the next one into an update. A refused
 * save must leave no key and no dependent rows behind.
 */
#include "backoffice/masterdata/rules/GoodsCombine.h"
#include "backoffice/masterdata/rules/GoodsSaving.h"

#include "backoffice/frame/routines/metadata/RecordSaving.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/rules/ScriptedBook.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Colours 101 and 102, size 201, an ordinary colour group named like the goods code, a goods
// 9 that can be a component.
const char *const Book =
    "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('101', '001', 'Red'), ('102', '002', 'Blue');"
    "INSERT INTO JBSize (SizeNo, SizeCode, SizeName) VALUES ('201', '001', 'S');"
    "INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('13', 'g-1');"
    "INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('13', '102');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BarCode, CombineFlag) VALUES ('9', 'P9', 'Part', 'B9', 1)";

class GoodsSaveTest : public test::ScriptedBookTest {
protected:
    GoodsSaveTest() : ScriptedBookTest(QStringLiteral("goodssave"), Book) {}
    void SetUp() override
    {
        ScriptedBookTest::SetUp();
        // An ASSERT that fails in the base SetUp() returns from that function only, so the failure
        // has to be asked for here before db() is used.
        if (HasFatalFailure())
            return;
        login.OrgDptNo = QStringLiteral("1001");
        // The condition matches no row; the query is run for its columns. append() then gives one
        // blank row whose GoodsNo is null, which save() takes as a new goods.
        auto opened = db().query(QStringLiteral("SELECT * FROM JBGoods WHERE 1=2"));
        ASSERT_TRUE(opened) << str(opened.error());
        record = *opened;
        record.append();
        record.setValue(QStringLiteral("GoodsCode"), QStringLiteral("G-1"));
        record.setValue(QStringLiteral("GoodsName"), QStringLiteral("Shirt"));
    }

    // The goods save as the editor runs it: the row, then its own groups and components.
    frame::RecordSaveResult save(const masterdata::OwnColorsSizes &chosen,
                                 const QList<masterdata::GoodsComponent> &components = {})
    {
        // Read before SaveRecord, which gives a new record its key; afterwards a new goods would
        // look like an existing one.
        const bool adding = record.isNull(QStringLiteral("GoodsNo"));
        masterdata::PrepareGoodsForSave(record, 1);
        const frame::RecordTarget target{QStringLiteral("JBGoods"), QStringLiteral("GoodsNo"),
                                         QStringLiteral("GoodsCode"), adding, QStringLiteral("Goods")};
        return frame::SaveRecord(db(), login, target, record, [&](db::Connection &c, db::DataSet &r) {
            if (Status s = masterdata::SaveGoodsColorSizeGroups(c, login, r, chosen); !s)
                return s;
            return masterdata::SaveGoodsCombine(c, r.text(QStringLiteral("GoodsNo")), components);
        });
    }
    // A failed query is recorded as a test failure and gives a null value, so an expected 0 may
    // still match but the test does not pass.
    QVariant scalar(const QString &sql)
    {
        const auto v = db().scalar(sql);
        EXPECT_TRUE(v) << str(v.error());
        return v.valueOr({});
    }

    frame::LoginContext login;
    db::DataSet record;
};

TEST_F(GoodsSaveTest, chosenColoursAndSizesBecomeGroupsOwnedByTheGoodsAndReplacedOnTheNextSave)
{
    const auto first = save({{"101", "102"}, {"201"}}, {{"9", 2, 5}});
    ASSERT_TRUE(first.ok()) << str(first.error);
    const QString goodsNo = first.key;
    // CSOptions adds 1 for chosen colours and 2 for chosen sizes: 1 + 2 = 3 here, and 1 after the
    // second save, which has colours alone.
    EXPECT_EQ(scalar("SELECT CSOptions FROM JBGoods WHERE GoodsNo = '" + goodsNo + "'").toInt(), 3);
    EXPECT_EQ(scalar("SELECT BarCode FROM JBGoods WHERE GoodsNo = '" + goodsNo + "'").toString(), "G-1");
    const QString group = scalar("SELECT CGroupNo FROM JBGoods WHERE GoodsNo = '" + goodsNo + "'").toString();
    EXPECT_EQ(record.text(QStringLiteral("CGroupNo")), group);
    EXPECT_EQ(scalar("SELECT OwnerGoodsNo FROM JBCGroup WHERE CGroupNo = '" + group + "'").toString(), goodsNo);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JBCGroupDetail WHERE CGroupNo = '" + group + "'").toInt(), 2);
    EXPECT_EQ(scalar("SELECT Quantity FROM JBGoodsCombine WHERE GoodsNo = '" + goodsNo + "' AND CGoodsNo = '9'").toDouble(), 2);

    const auto second = save({{"101", "102"}, {}}, {});
    ASSERT_TRUE(second.ok()) << str(second.error);
    const QString regrouped = scalar("SELECT CGroupNo FROM JBGoods WHERE GoodsNo = '" + goodsNo + "'").toString();
    // The colours are unchanged, yet the save builds a new group under a new number, so a group
    // number must not be kept across saves.
    EXPECT_NE(regrouped, group);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JBCGroupDetail WHERE CGroupNo = '" + group + "'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JBCGroup WHERE OwnerGoodsNo = '" + goodsNo + "'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT CSOptions FROM JBGoods WHERE GoodsNo = '" + goodsNo + "'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT SGroupNo FROM JBGoods WHERE GoodsNo = '" + goodsNo + "'").toString(), "001");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JBSGroup WHERE OwnerGoodsNo = '" + goodsNo + "'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JBGoodsCombine WHERE GoodsNo = '" + goodsNo + "'").toInt(), 0);
    // Group 13 is named g-1, which equals the code G-1 apart from letter case. It has no
    // OwnerGoodsNo, and the replacement must go by owner, not by name.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JBCGroupDetail WHERE CGroupNo = '13'").toInt(), 1) << "ordinary group kept";
}

TEST_F(GoodsSaveTest, nothingChosenOrOnlyTheNoColourRowStoresNoGroups)
{
    const auto saved = save({{"001"}, {}});
    ASSERT_TRUE(saved.ok()) << str(saved.error);
    EXPECT_EQ(scalar("SELECT CSOptions || '/' || CGroupNo || '/' || SGroupNo FROM JBGoods WHERE GoodsNo = '" + saved.key +
                     "'").toString(),
              "0/001/001");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JBCGroup WHERE OwnerGoodsNo IS NOT NULL").toInt(), 0);
}

TEST_F(GoodsSaveTest, aCodeOrBarcodeOfAnotherGoodsInAnyLetterCaseWritesNothing)
{
    record.setValue(QStringLiteral("GoodsCode"), QStringLiteral("p9"));
    const auto sameCode = save({{"101"}, {}});
    EXPECT_EQ(sameCode.failure, frame::RecordSaveFailure::DuplicateCode);

    record.setValue(QStringLiteral("GoodsCode"), QStringLiteral("G-2"));
    record.setValue(QStringLiteral("BarCode"), QStringLiteral("b9"));
    const auto sameBarcode = save({{"101"}, {}}, {{"9", 1, 0}});
    // The clash of b9 with B9 comes back as a database failure; DuplicateCode is what the clash of
    // p9 with P9 in the goods code gives.
    EXPECT_EQ(sameBarcode.failure, frame::RecordSaveFailure::Database);
    // The record must stay without a key, or the retry below would be taken as an update of a
    // goods that was not stored.
    EXPECT_TRUE(record.isNull(QStringLiteral("GoodsNo")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JBGoods").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JBCGroup WHERE OwnerGoodsNo IS NOT NULL").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JBGoodsCombine").toInt(), 0);

    record.setValue(QStringLiteral("BarCode"), QStringLiteral("B10"));
    EXPECT_TRUE(save({{"101"}, {}}).ok());
}

} // namespace
