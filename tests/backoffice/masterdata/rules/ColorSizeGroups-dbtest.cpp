/*
 * Checks the rules for colour and size groups on a scratch book: deleting a group, choosing the
 * groups and brands offered to a goods, rewriting a group's members, and telling whether a goods
 * uses a colour or size. The rows of Book are the common starting point, and a test adds further
 * rows where it needs them. Outcomes are read from the returned Status or Result and, for
 * deletions, by counting what is left in the tables.
 */
#include "backoffice/masterdata/rules/ColorSizeGroups.h"
#include "backoffice/masterdata/rules/DeleteChecks.h"
#include "backoffice/masterdata/rules/GoodsChoices.h"

#include "backoffice/masterdata/rules/ScriptedBook.h"

#include <gtest/gtest.h>

using namespace tvx;
using masterdata::ColorSizeKind;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Group 11 is used by goods 1, group 12 by none; goods 1 holds stock in colour 101 only.
const char *const Book =
    "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('101', '01', 'Red'), ('102', '02', 'Blue');"
    "INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('11', 'Warm'), ('12', 'Cold');"
    "INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('11', '101'), ('12', '101'), ('12', '102');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CGroupNo) VALUES ('1', 'C1', 'Shirt', '11');"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES ('W1', '1', '101', '001', 0)";

class ColorSizeGroupTest : public test::ScriptedBookTest {
protected:
    ColorSizeGroupTest() : ScriptedBookTest(QStringLiteral("csgroups"), Book) {}
};

TEST_F(ColorSizeGroupTest, aGroupGoesWithItsMembersUnlessItIsTheSystemsOrGoodsUseIt)
{
    // Book inserts no group 001, so this one comes with the schema and is refused as system data
    // before any question of use.
    EXPECT_EQ(masterdata::DeleteColorSizeGroup(db(), ColorSizeKind::Color, QStringLiteral("001")).error(),
              QLatin1String(masterdata::SystemDataNotDeletedText));
    // Goods 1 names group 11 in its CGroupNo, which is enough to refuse the deletion.
    EXPECT_EQ(masterdata::DeleteColorSizeGroup(db(), ColorSizeKind::Color, QStringLiteral("11")).error(),
              QLatin1String(masterdata::RecordInUseText));
    // Two rows are the one member of 001 plus ('11', '101'): a refused deletion must not have
    // removed the members first.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBCGroupDetail WHERE CGroupNo IN ('001', '11')"), 2);
    const Status deleted = masterdata::DeleteColorSizeGroup(db(), ColorSizeKind::Color, QStringLiteral("12"));
    EXPECT_TRUE(deleted) << str(deleted.error());
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBCGroup WHERE CGroupNo = '12'"), 0);
    // Group 12 had two members, 101 and 102. They have to go with the group, or they would be left
    // pointing to a group that no longer exists.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JBCGroupDetail WHERE CGroupNo = '12'"), 0);
}

TEST_F(ColorSizeGroupTest, aGoodsItemIsOfferedTheSharedGroupsAndItsOwnAndOnlyBrandsInUse)
{
    // Group 13 belongs to goods 1 and group 14 to goods 2. The brands cover a StopFlag of NULL, 0
    // and 1 and are inserted out of order, so that the sorting shows.
    ASSERT_TRUE(db().executeScript(QStringLiteral(
        "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('2', 'C2', 'Coat');"
        "INSERT INTO JBCGroup (CGroupNo, CGroupName, OwnerGoodsNo) VALUES ('13', 'Alone', '1'), ('14', 'Other', '2');"
        "INSERT INTO JBBrand (BrandNo, BrandCode, BrandName, StopFlag) VALUES "
        "('2', 'B2', 'Second', NULL), ('1', 'B1', 'First', 0), ('3', 'B3', 'Stopped', 1)")));
    // Flattens the choices to "key name" texts. A failed result is reported with its error and
    // then compared as an empty list.
    const auto names = [](const Result<QList<masterdata::GoodsChoice>> &choices) {
        EXPECT_TRUE(choices) << str(choices.error());
        QStringList shown;
        for (const masterdata::GoodsChoice &c : choices.valueOr({}))
            shown << c.key + QLatin1Char(' ') + c.name;
        return shown;
    };
    // Own and shared groups are mixed and sorted by name: Alone, Cold, Warm. Group 14 is missing
    // because its owner is another goods.
    EXPECT_EQ(names(masterdata::GoodsGroupChoices(db(), ColorSizeKind::Color, QStringLiteral("1"))),
              QStringList({"13 Alone", "12 Cold", "11 Warm"}));
    // Without a goods number no owner can match, so only the groups without an owner are left.
    EXPECT_EQ(names(masterdata::GoodsGroupChoices(db(), ColorSizeKind::Color, QString())),
              QStringList({"12 Cold", "11 Warm"}));
    // A NULL StopFlag counts as not stopped, which is why brand 2 is offered while brand 3 is not.
    EXPECT_EQ(names(masterdata::BrandChoices(db())), QStringList({"1 First", "2 Second"}));
}

TEST_F(ColorSizeGroupTest, membersAreRewrittenInTheOrderChosenAndTheRestIsAvailable)
{
    // Group 11 held only 101, so the save has to drop that member as well as add the two new ones.
    const Status saved = masterdata::SaveGroupMembers(db(), ColorSizeKind::Color, QStringLiteral("11"),
                                                      {QStringLiteral("102"), QStringLiteral("001")});
    ASSERT_TRUE(saved) << str(saved.error());
    // The last argument picks the side: true lists the colours in the group, false those outside
    // it.
    const auto members = masterdata::GroupMemberRows(db(), ColorSizeKind::Color, QStringLiteral("11"), true);
    const auto others = masterdata::GroupMemberRows(db(), ColorSizeKind::Color, QStringLiteral("11"), false);
    ASSERT_TRUE(members && others);
    EXPECT_EQ(members->rowCount(), 2);
    ASSERT_EQ(others->rowCount(), 1);
    EXPECT_EQ(others->value(0, QStringLiteral("ColorNo")).toString(), QStringLiteral("101"));
}

TEST_F(ColorSizeGroupTest, theSystemRowsAreNeverOfferedToAGroup)
{
    for (const auto kind : {ColorSizeKind::Color, ColorSizeKind::Size}) {
        // Group 12 already holds both colours that Book adds, so a colour list that let 001
        // through would show it here. Book has no size group 12, and the call must still succeed
        // for sizes.
        const auto available = masterdata::GroupMemberRows(db(), kind, QStringLiteral("12"), false);
        ASSERT_TRUE(available) << str(available.error());
        // The table description supplies the key field's name, so one loop serves both colours and
        // sizes.
        const auto &t = masterdata::colorSizeTables(kind);
        for (int row = 0; row < available->rowCount(); ++row)
            EXPECT_NE(available->value(row, t.keyField).toString(), QStringLiteral("001"));
    }
}

TEST_F(ColorSizeGroupTest, aColourIsInUseWhereTheGoodsHoldsStockInIt)
{
    const auto inUse = [this](const char *goods, const char *color) {
        const Result<bool> used = masterdata::IsColorSizeInUse(db(), QLatin1String(goods), QLatin1String(color), {});
        EXPECT_TRUE(used) << str(used.error());
        return used.valueOr(false);
    };
    // The stock row of colour 101 has quantity 0, and the colour still counts as in use: the row
    // itself decides, not the amount.
    EXPECT_TRUE(inUse("1", "101"));
    EXPECT_FALSE(inUse("1", "102"));
    EXPECT_FALSE(inUse("", "101")) << "a goods not saved yet holds nothing";
    // With the colour left empty only the size is asked about, and the same stock row answers
    // through its SizeNo 001.
    const Result<bool> size = masterdata::IsColorSizeInUse(db(), QStringLiteral("1"), {}, QStringLiteral("001"));
    EXPECT_TRUE(size && *size);
}

// A colour that only a bill's colour/size lines name is in use as well, in any bill table and
// whatever the bill's state.
TEST_F(ColorSizeGroupTest, aColourIsInUseWhereABillLineNamesIt)
{
    // Deletes the colour/size lines first, then the goods lines, then the header, so no line is
    // left without its parent on the way.
    const auto clear = [this](const QString &bill) {
        for (const QString &table : {bill + QStringLiteral("DetailCS"), bill + QStringLiteral("Detail"), bill})
            ASSERT_TRUE(db().execute(QStringLiteral("DELETE FROM %1").arg(table)));
    };
    // Asks about colour 102, which goods 1 has no stock row for. A true answer can therefore come
    // only from a bill line.
    const auto used = [this](const char *goods) {
        const Result<bool> r = masterdata::IsColorSizeInUse(db(), QLatin1String(goods), QStringLiteral("102"), {});
        EXPECT_TRUE(r) << str(r.error());
        return r.valueOr(false);
    };
    for (const QString bill : {QStringLiteral("CKJHCheck"), QStringLiteral("XSOrder"), QStringLiteral("CKMove"),
                               QStringLiteral("SCTakeMaterial")}) {
        SCOPED_TRACE(bill.toStdString());
        // Emptying the tables first makes the false answer below a real starting point for this
        // bill.
        clear(bill);
        EXPECT_FALSE(used("1"));
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO %1 (OrderNo) VALUES ('B1')").arg(bill)));
        ASSERT_TRUE(db().execute(
            QStringLiteral("INSERT INTO %1Detail (OrderNo, SerialNo, GoodsNo) VALUES ('B1', 1, '1')").arg(bill)));
        // The colour/size line is written without a goods number. Order B1 and serial number 1 tie
        // it to the line above that names goods 1, so the check has to go through both tables.
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO %1DetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) "
                                                "VALUES ('B1', 1, '102', '001', 2)")
                                     .arg(bill)));
        EXPECT_TRUE(used("1"));
        EXPECT_FALSE(used("2")) << "another goods in that colour";
        clear(bill);
    }
}

} // namespace
