/*
 * Checks that deleting a goods takes everything belonging to it along, and that a goods still
 * referred to stays untouched. The first test deletes goods 1, which has rows in many tables but
 * no stock left, and counts each table afterwards. The parameterised test tries goods that must be
 * refused and compares the row count of several tables before and after. Both rely on Book, where
 * each goods is set up for its own case.
 */
#include "backoffice/masterdata/rules/DeleteChecks.h"
#include "backoffice/masterdata/rules/GoodsDelete.h"

#include "backoffice/masterdata/rules/ScriptedBook.h"

#include <gtest/gtest.h>

using namespace tvx;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// G1 has its own colour and size groups, a component, further, generated and own barcodes, a
// photo and stock rows that are all zero; an ordinary colour group carries G1's code as its
// name. G2 holds stock in one colour; G3 names G4 as its component; G5 is on a bill.
const char *const Book =
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CGroupNo, SGroupNo) VALUES "
    "('1', 'C1', 'Shirt', '11', '12'), ('2', 'C2', 'Coat', '001', '001'), ('3', 'C3', 'Set', '001', '001'), "
    "('4', 'C4', 'Part', '001', '001'), ('5', 'C5', 'Billed', '001', '001');"
    "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('101', '001', 'Red');"
    "INSERT INTO JBSize (SizeNo, SizeCode, SizeName) VALUES ('201', '001', 'S');"
    "INSERT INTO JBCGroup (CGroupNo, CGroupName, OwnerGoodsNo) VALUES ('11', 'C1', '1'), ('13', 'C1', NULL);"
    "INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('11', '101'), ('13', '101');"
    "INSERT INTO JBSGroup (SGroupNo, SGroupName, OwnerGoodsNo) VALUES ('12', 'C1', '1');"
    "INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES ('12', '201');"
    "INSERT INTO JBGoodsCombine (GoodsNo, CGoodsNo, Quantity) VALUES ('1', '4', 2), ('3', '4', 1);"
    "INSERT INTO JBGoodsBarCode (GoodsNo, BarCode) VALUES ('1', 'X1');"
    "INSERT INTO JBGoodsPhoto (GoodsNo, ColorNo) VALUES ('1', '101');"
    "INSERT INTO JBClothBarcode (BarCode, GoodsNo, ColorNo, SizeNo, BarNo) VALUES ('C1R', '1', '101', '201', NULL), "
    "('MINE', '1', '101', '201', 1);"
    "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('W1', '1', 0), ('W1', '2', 0), ('W2', '2', NULL);"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES "
    "('W1', '1', '101', '201', 0), ('W1', '2', '101', '201', 3), ('W2', '2', '101', '201', 0);"
    "INSERT INTO CKJHCheck (OrderNo) VALUES ('JH1');"
    "INSERT INTO CKJHCheckDetail (OrderNo, SerialNo, GoodsNo) VALUES ('JH1', 1, '5')";

class GoodsDeleteTest : public test::ScriptedBookTest {
protected:
    GoodsDeleteTest() : ScriptedBookTest(QStringLiteral("goodsdel"), Book) {}
};

TEST_F(GoodsDeleteTest, aGoodsWithZeroStockGoesWithItsOwnRowsAndLeavesOrdinaryGroups)
{
    // Goods 1 does have stock rows, but their quantity is 0, so they do not block the deletion and
    // are removed with it.
    const Status deleted = masterdata::DeleteGoods(db(), QStringLiteral("1"));
    ASSERT_TRUE(deleted) << str(deleted.error());
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBGoods WHERE GoodsNo = '1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBCGroup WHERE OwnerGoodsNo = '1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBSGroup WHERE OwnerGoodsNo = '1'"), 0);
    // The members carry only the group's number, so they have to be found through the groups that
    // goods 1 owns.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBCGroupDetail WHERE CGroupNo = '11'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBSGroupDetail WHERE SGroupNo = '12'"), 0);
    // Group 13 is named C1 like the goods but has no OwnerGoodsNo. Choosing groups by name would
    // delete it too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBCGroupDetail WHERE CGroupNo = '13'"), 1) << "the ordinary group is kept";
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBGoodsCombine WHERE GoodsNo = '1'"), 0);
    // The component row of goods 3 names goods 4 and has nothing to do with goods 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBGoodsCombine WHERE GoodsNo = '3'"), 1);
    // In this table and the next two, Book has rows for goods 1 only, so the whole table must be
    // empty. That includes MINE, the operator's own barcode.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBGoodsBarCode"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBGoodsPhoto"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBClothBarcode"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CKCurrStore WHERE GoodsNo = '1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CKCurrStoreCS WHERE GoodsNo = '1'"), 0);
}

struct RefusedCase {
    const char *what;
    const char *goodsNo;
};

// Has to share the namespace of RefusedCase for GoogleTest to find it and print the description of
// a failing case.
void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << c.what;
}

// The base fixture is not parameterised, so the parameter interface is added beside it; TEST_P
// needs both.
class GoodsDeleteRefusedTest : public GoodsDeleteTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(GoodsDeleteRefusedTest, aGoodsStillReferredToStaysWithEveryRowOfIt)
{
    // One total over five tables is enough to notice a partial deletion: a single row lost from
    // any of them makes it smaller.
    const QString rowsOfBook = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM JBGoods) + (SELECT COUNT(*) FROM CKCurrStore) + (SELECT COUNT(*) FROM CKCurrStoreCS) "
        "+ (SELECT COUNT(*) FROM JBGoodsCombine) + (SELECT COUNT(*) FROM JBCGroup)");
    // Taken before the attempt, so the check does not depend on how many rows the schema itself
    // brings.
    const int before = count(rowsOfBook);
    const Status deleted = masterdata::DeleteGoods(db(), QLatin1String(GetParam().goodsNo));
    EXPECT_EQ(deleted.error(), QLatin1String(masterdata::RecordInUseText));
    EXPECT_EQ(count(rowsOfBook), before);
}

// Goods 2 has only 0 and NULL in CKCurrStore, so the refusal must come from the 3 pieces in
// CKCurrStoreCS. Goods 4 is a component of goods 1 and 3, and goods 5 stands on a line of bill
// JH1.
INSTANTIATE_TEST_SUITE_P(References, GoodsDeleteRefusedTest,
                         ::testing::Values(RefusedCase{"stock left in one colour", "2"},
                                           RefusedCase{"component of another goods", "4"},
                                           RefusedCase{"on a bill", "5"}));

} // namespace
