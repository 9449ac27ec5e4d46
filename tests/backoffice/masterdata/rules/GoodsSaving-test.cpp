/*
 * Checks the rules applied to a goods record before it is saved, on a data set built in memory
 * without a database. goodsRecord() supplies a record that passes; the table of cases changes a
 * few values at a time and states which field and text CheckGoodsRecord must report. The remaining
 * tests cover the defaults that PrepareGoodsForSave fills in, the name taken from the goods type,
 * and when a chosen list counts as empty.
 */
#include "backoffice/masterdata/rules/GoodsSaving.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tvx;

namespace {

// Gives one row that CheckGoodsRecord accepts: code, name and CSOptions 0 are set, the other
// columns exist but are null. A case that uses a further column has to add it to this list.
db::DataSet goodsRecord()
{
    db::DataSet record;
    for (const char *f : {"GoodsNo", "GoodsCode", "GoodsName", "GoodsTypeNo", "BarCode", "BarcodeType", "CSOptions",
                          "CGroupNo", "SGroupNo", "BaseUnit", "SmallUnit", "SmallUnitQty", "BigUnit", "BigUnitQty",
                          "StopFlag", "NewFlag", "DiscountFlag", "StoreFlag", "SalesType"})
    {
        db::FieldInfo field;
        field.name = QLatin1String(f);
        record.addField(field);
    }
    record.append();
    record.setValue(QStringLiteral("GoodsCode"), QStringLiteral("00001"));
    record.setValue(QStringLiteral("GoodsName"), QStringLiteral("Shirt"));
    record.setValue(QStringLiteral("CSOptions"), 0);
    return record;
}

struct CheckCase {
    const char *what;
    QList<std::pair<const char *, QVariant>> values;
    bool colorSizeSwitch;
    const char *refusal; // nullptr: accepted
    const char *field;
};

// GoogleTest finds this by its name and argument type and prints the label when a case fails;
// without it the struct would be shown as raw bytes.
void PrintTo(const CheckCase &c, std::ostream *out)
{
    *out << c.what;
}

class GoodsCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(GoodsCheckTest, theFirstMissingValueIsToldWithItsField)
{
    db::DataSet record = goodsRecord();
    for (const auto &[field, value] : GetParam().values)
        record.setValue(QLatin1String(field), value);
    const auto refusal = masterdata::CheckGoodsRecord(record, GetParam().colorSizeSwitch);
    if (!GetParam().refusal) {
        // The streamed text is evaluated on failure, when refusal holds a value, so an accepted
        // record never reaches the dereference.
        EXPECT_FALSE(refusal) << refusal->text.toStdString();
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QString::fromUtf8(GetParam().refusal));
    EXPECT_EQ(refusal->field, QLatin1String(GetParam().field));
}

// Clears a value that goodsRecord() set, which is a different input from the blank text " " used
// for the code.
const QVariant none;

// CSOptions 3 stands for colours and sizes, and with SGroupNo given the colour group is the one
// missing; 2 asks for the size group. A unit and its quantity must come together, and a quantity
// of 0 counts as missing. Without a basic unit the refusal names SmallUnit even when BigUnit is
// what was filled in.
INSTANTIATE_TEST_SUITE_P(
    Records, GoodsCheckTest,
    ::testing::Values(
        CheckCase{"complete", {}, false, nullptr, ""},
        CheckCase{"no code", {{"GoodsCode", " "}}, false, "The code of the goods can not be empty!", "GoodsCode"},
        CheckCase{"no name", {{"GoodsName", none}}, false, "The name of the goods can not be empty!", "GoodsName"},
        CheckCase{"no option", {{"CSOptions", none}}, false, "the Color && Size Option can not be empty!", "CSOptions"},
        CheckCase{"no option with the switch on", {{"CSOptions", none}}, true, nullptr, ""},
        CheckCase{"colours without a group", {{"CSOptions", 3}, {"SGroupNo", "5"}}, false, "Color Group can not be empty!",
                  "CGroupNo"},
        CheckCase{"sizes without a group", {{"CSOptions", 2}}, false, "Szie Group can not be empty!", "SGroupNo"},
        CheckCase{"packing unit without a basic unit", {{"BigUnit", "box"}}, false,
                  "Please input the basic unit when the small unit or packing  unit is not empty!", "SmallUnit"},
        CheckCase{"small unit without its quantity", {{"BaseUnit", "pc"}, {"SmallUnit", "half"}}, false,
                  "The unit related data can not be empty!", "SmallUnit"},
        CheckCase{"packing unit with a quantity of 0", {{"BaseUnit", "pc"}, {"BigUnit", "box"}, {"BigUnitQty", 0}}, false,
                  "The unit related data can not be empty!", "BigUnit"},
        CheckCase{"quantity without its packing unit", {{"BaseUnit", "pc"}, {"BigUnitQty", 12}}, false,
                  "The unit related data can not be empty!", "BigUnit"},
        CheckCase{"units with their quantities",
                  {{"BaseUnit", "pc"}, {"SmallUnit", "half"}, {"SmallUnitQty", 2}, {"BigUnit", "box"}, {"BigUnitQty", 12}},
                  false, nullptr, ""}));

TEST(GoodsPrepareTest, emptyValuesGetTheirStoredDefaultsAndSetOnesStay)
{
    db::DataSet record = goodsRecord();
    // An empty text in GoodsTypeNo must become null, while BarcodeType 0 counts as unset and
    // becomes 1. SalesType is null and takes the second argument of the call, 3.
    record.setValue(QStringLiteral("GoodsTypeNo"), QStringLiteral(""));
    record.setValue(QStringLiteral("BarcodeType"), 0);
    record.setValue(QStringLiteral("NewFlag"), 1);
    masterdata::PrepareGoodsForSave(record, 3);
    EXPECT_EQ(record.text(QStringLiteral("BarCode")), QStringLiteral("00001"));
    EXPECT_EQ(record.value(QStringLiteral("BarcodeType")).toInt(), 1);
    EXPECT_TRUE(record.isNull(QStringLiteral("GoodsTypeNo")));
    EXPECT_EQ(record.value(QStringLiteral("StopFlag")).toInt(), 0);
    EXPECT_FALSE(record.isNull(QStringLiteral("StoreFlag")));
    EXPECT_EQ(record.value(QStringLiteral("NewFlag")).toInt(), 1);
    EXPECT_EQ(record.value(QStringLiteral("SalesType")).toInt(), 3);

    record.setValue(QStringLiteral("BarCode"), QStringLiteral("690001"));
    record.setValue(QStringLiteral("BarcodeType"), 2);
    masterdata::PrepareGoodsForSave(record, 1);
    EXPECT_EQ(record.text(QStringLiteral("BarCode")), QStringLiteral("690001"));
    EXPECT_EQ(record.value(QStringLiteral("BarcodeType")).toInt(), 2);
}

TEST(GoodsPrepareTest, anEmptyNameTakesTheGoodsTypeName)
{
    db::DataSet record = goodsRecord();
    record.setValue(QStringLiteral("GoodsName"), QVariant());
    masterdata::CompleteGoodsName(record, QStringLiteral(" Tops "));
    EXPECT_EQ(record.text(QStringLiteral("GoodsName")), QStringLiteral("Tops"));
    // The first call stored "Tops", trimmed from " Tops ", so the name is no longer empty and a
    // second type name must not replace it.
    masterdata::CompleteGoodsName(record, QStringLiteral("Coats"));
    EXPECT_EQ(record.text(QStringLiteral("GoodsName")), QStringLiteral("Tops"));
}

TEST(GoodsPrepareTest, aChosenListOfOnlyTheNoColourRowIsEmpty)
{
    EXPECT_TRUE(masterdata::ChosenListIsEmpty({}));
    EXPECT_TRUE(masterdata::ChosenListIsEmpty({QStringLiteral("001")}));
    // The no-colour row 001 makes a list empty when it stands alone; next to colour 101 the list
    // counts as chosen.
    EXPECT_FALSE(masterdata::ChosenListIsEmpty({QStringLiteral("001"), QStringLiteral("101")}));
    EXPECT_FALSE(masterdata::ChosenListIsEmpty({QStringLiteral("101")}));
}

} // namespace
