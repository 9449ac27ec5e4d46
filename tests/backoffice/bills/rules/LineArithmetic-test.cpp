/*
 * Checks the arithmetic of one bill line by setting a single field, as if it had been typed, and
 * comparing the whole row afterwards. A line starts as a map of field names to values; lineSet
 * turns it into a one-row data set, and Wired attaches the handlers that recalculate the row when
 * a field is set. The table test draws on the list of cases, each naming just the fields that
 * should change. The unit and whole-bill discount tests call their functions directly and use the
 * same wired lines where they need a row.
 */
#include "backoffice/bills/rules/lines/LineArithmetic.h"

#include "backoffice/bills/rules/lines/LineUnits.h"
#include "backoffice/bills/rules/lines/WholeBillDiscount.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldHandlers.h"
#include "platform/db/Scale.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace tvx;

namespace {

using Values = std::map<QString, QVariant>;

const QStringList TextColumns{"GoodsNo", "Unit", "MixUnit", "BaseUnit", "SmallUnit", "BigUnit"};

// A purchase line with units and tax: 20 list price, nothing bought yet, a pcs base unit, a
// "half" small unit (2 per pcs) and a carton of 12.
Values purchaseLine()
{
    // The values agree with each other, so a case has to change only what it is about: Discount is
    // a percentage, and 20 at 100 % gives the Price of 20. The two unit quantities run in opposite
    // directions: SmallUnitQty counts small units in one base unit, BigUnitQty counts base units
    // in one big unit.
    return {{"GoodsNo", "G1"},      {"Quantity", 0.0},     {"Unit", "pcs"},       {"UnitRate", 1.0},
            {"UnitQuantity", 0.0},  {"MixUnit", "0pcs"},   {"BaseUnit", "pcs"},   {"SmallUnit", "half"},
            {"SmallUnitQty", 2.0},  {"BigUnit", "carton"}, {"BigUnitQty", 12.0},  {"OrigPrice", 20.0},
            {"Price", 20.0},        {"UnitPrice", 20.0},   {"Discount", 100.0},   {"TaxRate", 0.0},
            {"TaxAmount", 0.0},     {"BuyAmount", 0.0},    {"Amount", 0.0},       {"CKPrice", 8.0},
            {"CKAmount", 0.0}};
}

// Takes the line by value, so the caller's map is left alone. An entry in changes replaces the one
// of the same name, and a new name is added.
Values with(Values line, const Values &changes)
{
    for (const auto &[k, v] : changes)
        line[k] = v;
    return line;
}

// A sales line: SaleAmount in place of BuyAmount.
Values salesLine()
{
    Values line = purchaseLine();
    // Erased rather than set to zero, so that the data set built from this line has no BuyAmount
    // field and the chain must work through SaleAmount.
    line.erase("BuyAmount");
    line["SaleAmount"] = 0.0;
    return line;
}

// A payment line: the amount is what is settled plus what is written off.
Values paymentLine() { return {{"NowCollated", 0.0}, {"Adjust", 5.0}, {"Amount", 5.0}}; }

// Field list and row are filled in the same pass over the map, which keeps each value under its
// own column. The map is sorted by key, so columns come in alphabetical order and not in the order
// written in the case.
db::DataSet lineSet(const Values &line)
{
    QList<db::FieldInfo> fields;
    QList<QVariant> row;
    for (const auto &[name, value] : line) {
        db::FieldInfo f;
        f.name = name;
        f.type = TextColumns.contains(name) ? QMetaType::QString : QMetaType::Double;
        fields << f;
        row << value;
    }
    db::DataSet ds(fields);
    ds.appendLoadedRow(row);
    // Makes the loaded row the current one, which the calls to value and setValue by field name
    // alone depend on.
    ds.first();
    return ds;
}

// The lines with their handlers wired as a bill window wires them.
struct Wired {
    explicit Wired(const Values &line, const QString &moduleNo = QStringLiteral("frmCKLose"),
                   bool notDiscountable = false, double maxBuyPrice = 0)
        : lines(lineSet(line))
    {
        // Stand in for the master data: both lookups ignore the goods number and answer with the
        // value given to the constructor. They capture it by copy, so they stay usable after the
        // constructor has returned.
        bills::GoodsFacts facts;
        facts.notDiscountable = [notDiscountable](const QString &) { return Result<bool>(notDiscountable); };
        facts.maxBuyPrice = [maxBuyPrice](const QString &) { return Result<double>(maxBuyPrice); };
        arithmetic = std::make_unique<bills::LineArithmetic>(lines, handlers, moduleNo, facts, messages);
        // The row was already loaded by lineSet before any handler existed, so building the line
        // recalculates nothing. Only values set after this point run the chain.
        arithmetic->wire();
    }
    double number(const char *f) const { return lines.value(QString::fromLatin1(f)).toDouble(); }

    // The declaration order matters: handlers is built from lines, and arithmetic is created in
    // the constructor body from lines, handlers and messages. Members are destroyed in reverse, so
    // arithmetic goes before the objects it was given.
    test::MessageRecorder messages;
    db::DataSet lines;
    db::FieldHandlers handlers{lines};
    std::unique_ptr<bills::LineArithmetic> arithmetic;
};

// One row of the table. The trailing constructor arguments have defaults, so most cases stop after
// the expected values; they are positional, which is why the purchase order case has to spell out
// notDiscountable before it can give a maxBuyPrice.
struct Case {
    Case(const char *name, Values line, const char *typed, QVariant value, Values expected, QString message = {},
         const char *moduleNo = "frmCKLose", bool notDiscountable = false, double maxBuyPrice = 0)
        : name(name), line(std::move(line)), typed(typed), value(std::move(value)), expected(std::move(expected)),
          message(std::move(message)), moduleNo(moduleNo), notDiscountable(notDiscountable), maxBuyPrice(maxBuyPrice)
    {
    }
    // Also becomes the name of the generated test, so it must be unique in the list and hold only
    // characters GoogleTest accepts in a test name.
    const char *name;
    Values line;
    const char *typed;
    QVariant value;
    // Only the fields that differ from the starting line, or from the typed value when the handler
    // replaces it.
    Values expected;
    QString message;              // the messages shown, joined by "|"; empty: none
    const char *moduleNo;
    bool notDiscountable;
    double maxBuyPrice;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class LineArithmeticTable : public ::testing::TestWithParam<Case> {};

TEST_P(LineArithmeticTable, typedColumnRecomputesTheLine)
{
    const Case &c = GetParam();
    Wired w(c.line, QString::fromLatin1(c.moduleNo), c.notDiscountable, c.maxBuyPrice);
    // Runs the handler of the typed column. The call has to succeed in the refused cases too: a
    // refusal shows in the restored field value and in the message, not in this result.
    ASSERT_TRUE(w.lines.setValue(QString::fromLatin1(c.typed), c.value));
    // Every column not named in the expectations keeps its value.
    const Values expected = with(c.line, with({{QString::fromLatin1(c.typed), c.value}}, c.expected));
    // The expectations are layered: the starting line, over it the typed value, over that the
    // case's own changes. The last layer wins, so a Discount typed as 0 can be expected back as
    // 100, and a refused TaxRate of -5 as the former 17.
    for (const auto &[field, value] : expected) {
        const QVariant actual = w.lines.value(field);
        if (TextColumns.contains(field))
            EXPECT_EQ(actual.toString(), value.toString()) << field.toStdString();
        else
            EXPECT_NEAR(actual.toDouble(), value.toDouble(), 1e-9) << field.toStdString();
    }
    // Checked for every case, so a case without a message also proves that the handler stayed
    // silent.
    EXPECT_EQ(w.messages.texts().join('|'), c.message);
}

// Shared by two cases: a negative rate being typed, and a negative rate already on the line when
// Amount is typed.
const QString NegativeTax = QString::fromLatin1(bills::NegativeTaxRateText);

INSTANTIATE_TEST_SUITE_P(
    EveryTypedColumn, LineArithmeticTable,
    ::testing::Values(
        Case{"QuantityRunsTheAmountChain", with(purchaseLine(), {{"Price", 10.0}, {"OrigPrice", 10.0}, {"TaxRate", 17.0}}),
             "Quantity", 3.0,
             {{"BuyAmount", 30.0}, {"TaxAmount", 5.1}, {"Amount", 35.1}, {"CKAmount", 24.0}, {"UnitQuantity", 3.0},
              {"MixUnit", "3pcs"}}},
        Case{"QuantityInTheBigUnitShowsCartons", with(purchaseLine(), {{"Unit", "carton"}}), "Quantity", 24.0,
             {{"BuyAmount", 480.0}, {"Amount", 480.0}, {"CKAmount", 192.0}, {"UnitQuantity", 2.0},
              {"MixUnit", "2carton"}, {"UnitRate", 1.0 / 12}}},
        Case{"QuantityBackToZeroClearsAmounts",
             with(purchaseLine(), {{"Quantity", 3.0}, {"BuyAmount", 60.0}, {"Amount", 60.0}, {"UnitQuantity", 3.0}}),
             "Quantity", 0.0, {{"BuyAmount", 0.0}, {"Amount", 0.0}, {"UnitQuantity", 0.0}, {"MixUnit", "0pcs"}}},
        Case{"QuantityOnANullPriceGivesZeroAmounts",
             with(purchaseLine(), {{"Price", QVariant()}, {"TaxRate", QVariant()}}), "Quantity", 2.0,
             {{"BuyAmount", 0.0}, {"TaxAmount", 0.0}, {"Amount", 0.0}, {"UnitQuantity", 2.0}, {"MixUnit", "2pcs"},
              {"CKAmount", 16.0}}},
        Case{"AmountsAreRoundedToTheirScale", with(purchaseLine(), {{"Price", 10.00005}}), "Quantity", 3.0,
             {{"BuyAmount", 30.0002}, {"Amount", 30.0002}, {"UnitQuantity", 3.0}, {"MixUnit", "3pcs"},
              {"CKAmount", 24.0}}},
        Case{"PriceGivesTheDiscount", with(purchaseLine(), {{"Quantity", 2.0}}), "Price", 15.0,
             {{"Discount", 75.0}, {"BuyAmount", 30.0}, {"Amount", 30.0}, {"UnitPrice", 15.0}}},
        Case{"PriceWithoutListPriceIsNoDiscount", with(purchaseLine(), {{"OrigPrice", 0.0}, {"Discount", 50.0}}),
             "Price", 15.0, {{"Discount", 100.0}, {"UnitPrice", 15.0}}},
        Case{"PriceInTheBigUnitGivesTheCartonPrice", with(purchaseLine(), {{"Unit", "carton"}}), "Price", 10.0,
             {{"Discount", 50.0}, {"UnitPrice", 120.0}}},
        Case{"DiscountGivesThePrice", purchaseLine(), "Discount", 80.0, {{"Price", 16.0}, {"UnitPrice", 16.0}}},
        Case{"DiscountZeroMeansNone", with(purchaseLine(), {{"Price", 15.0}, {"UnitPrice", 15.0}, {"Discount", 75.0}}), "Discount", 0.0,
             {{"Discount", 100.0}, {"Price", 15.0}}},
        Case{"DiscountOnAGoodsThatMayNotBeDiscounted", purchaseLine(), "Discount", 80.0,
             {{"Discount", 100.0}, {"Price", 20.0}}, QString::fromLatin1(bills::NotDiscountableText), "frmCKLose",
             true},
        Case{"UnitQuantityInCartonsGivesBaseQuantity", with(purchaseLine(), {{"Unit", "carton"}, {"Price", 10.0}}),
             "UnitQuantity", 2.0, {{"Quantity", 24.0}, {"MixUnit", "2carton"}, {"BuyAmount", 240.0},
                                   {"Amount", 240.0}, {"CKAmount", 192.0}}},
        Case{"UnitPriceInCartonsGivesBasePrice", with(purchaseLine(), {{"Unit", "carton"}, {"Quantity", 24.0}}),
             "UnitPrice", 120.0, {{"Price", 10.0}, {"Discount", 50.0}, {"BuyAmount", 240.0}, {"Amount", 240.0}}},
        Case{"AmountWithTaxGivesPriceAndKeepsDiscount",
             with(purchaseLine(), {{"Quantity", 10.0}, {"TaxRate", 17.0}, {"Discount", 90.0}}), "Amount", 117.0,
             {{"Price", 10.0}, {"BuyAmount", 100.0}, {"TaxAmount", 17.0}, {"UnitPrice", 10.0}}},
        Case{"AmountOnZeroQuantityChangesNothingElse", purchaseLine(), "Amount", 50.0, {}},
        Case{"AmountWithANegativeTaxRateIsRefused",
             with(purchaseLine(), {{"Quantity", 1.0}, {"TaxRate", -120.0}, {"BuyAmount", 20.0}, {"Amount", -4.0}}),
             "Amount", 50.0, {{"Amount", -4.0}}, NegativeTax},
        Case{"PreTaxAmountGivesPriceDiscountAndTax",
             with(purchaseLine(), {{"Quantity", 2.0}, {"TaxRate", 10.0}}), "BuyAmount", 50.0,
             {{"Price", 25.0}, {"Discount", 125.0}, {"Amount", 55.0}, {"TaxAmount", 5.0}, {"UnitPrice", 25.0}}},
        Case{"PreTaxAmountOnZeroQuantityStaysAsTyped", purchaseLine(), "BuyAmount", 50.0, {}},
        Case{"SalesAmountRunsTheSameChain", with(salesLine(), {{"Price", 5.0}, {"TaxRate", 10.0}}), "Quantity", 2.0,
             {{"SaleAmount", 10.0}, {"TaxAmount", 1.0}, {"Amount", 11.0}, {"UnitQuantity", 2.0}, {"MixUnit", "2pcs"},
              {"CKAmount", 16.0}}},
        Case{"TaxRateGivesTaxAndAmount", with(purchaseLine(), {{"BuyAmount", 100.0}, {"Amount", 100.0}}), "TaxRate",
             17.0, {{"TaxAmount", 17.0}, {"Amount", 117.0}}},
        Case{"NegativeTaxRateIsRefused", with(purchaseLine(), {{"TaxRate", 17.0}}), "TaxRate", -5.0,
             {{"TaxRate", 17.0}}, NegativeTax},
        Case{"TaxAmountGivesTheRate", with(purchaseLine(), {{"BuyAmount", 100.0}, {"Amount", 100.0}}), "TaxAmount",
             13.0, {{"TaxRate", 13.0}, {"Amount", 113.0}}},
        Case{"TaxAmountWithoutPreTaxAmountChangesNothingElse", purchaseLine(), "TaxAmount", 13.0, {}},
        Case{"AUnitOfZeroBaseUnitsIsRefused", with(purchaseLine(), {{"Unit", "half"}, {"SmallUnitQty", 0.0}}),
             "Quantity", 4.0, {{"Quantity", 0.0}}, QString::fromLatin1(bills::ZeroUnitRateText)},
        Case{"PriceAboveTheHighestWarnsInThePurchaseOrder", purchaseLine(), "Price", 15.0,
             {{"Discount", 75.0}, {"UnitPrice", 15.0}},
             QString::fromLatin1(bills::AboveMaxBuyPriceText) + "12.5", "frmBuyOrder", false, 12.5},
        Case{"SettledAmountAddsTheWriteOff", paymentLine(), "NowCollated", 70.0, {{"Amount", 75.0}}},
        Case{"OrigPriceAloneChangesNothing", purchaseLine(), "OrigPrice", 30.0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LineUnits, choosingAUnitConvertsQuantityAndPrice)
{
    // The prices at the end matter by module: for the same goods the purchase order takes 200 for
    // a carton and the sales order takes 7 for a "half", while frmCKLose uses neither and keeps
    // the unit price of 20 that was on the line.
    bills::GoodsUnits units{"pcs", "half", "carton", 2.0, 12.0, 6.0, 7.0, 200.0, 260.0};
    struct UnitCase {
        const char *moduleNo;
        const char *unit;
        double rate, unitQuantity, unitPrice, price;
        const char *mixUnit;
    };
    // Quantity stays at 24 base units and the rest follows from the rate: 24 times 1/12 is 2
    // cartons, 24 times 2 is 48 halves. The base price is the unit price times the same rate, so
    // 200 per carton gives 200/12 and 7 per half gives 14.
    for (const UnitCase &c : {UnitCase{"frmCKLose", "carton", 1.0 / 12, 2.0, 20.0, 20.0 / 12, "2carton"},
                              UnitCase{"frmBuyOrder", "carton", 1.0 / 12, 2.0, 200.0, 200.0 / 12, "2carton"},
                              UnitCase{"frmSaleOrder", "half", 2.0, 48.0, 7.0, 14.0, "48half"},
                              UnitCase{"frmBuyOrder", "pcs", 1.0, 24.0, 20.0, 20.0, "24pcs"}}) {
        SCOPED_TRACE(std::string(c.moduleNo) + " " + c.unit);
        Wired w(with(purchaseLine(), {{"Quantity", 24.0}, {"UnitQuantity", 24.0}, {"Unit", "pcs"}}),
                QString::fromLatin1(c.moduleNo));
        ASSERT_TRUE(w.lines.setValue("Unit", c.unit));  // Unit has no handler here
        ASSERT_TRUE(bills::ApplyLineUnit(*w.arithmetic, units));
        EXPECT_NEAR(w.number("UnitRate"), c.rate, 1e-12);
        EXPECT_NEAR(w.number("UnitQuantity"), c.unitQuantity, 1e-9);
        EXPECT_NEAR(w.number("UnitPrice"), c.unitPrice, 1e-9);
        // A price such as 20/12 has no finite decimal form and is stored rounded, so the expected
        // value is rounded the same way first. UnitRate is compared far more tightly above because
        // it is kept unrounded.
        EXPECT_NEAR(w.number("Price"), db::roundToScale(c.price, db::PriceScale), 1e-9);
        EXPECT_NEAR(w.number("Quantity"), 24.0, 1e-9);
        EXPECT_EQ(w.lines.text("MixUnit"), QString::fromLatin1(c.mixUnit));
    }
}

TEST(LineUnits, aSmallUnitOfZeroIsRefusedBeforeAnyWrite)
{
    // The small unit has a name but a quantity of zero, and there is no big unit.
    bills::GoodsUnits units{"pcs", "half", "", 0.0, 0.0, 6.0, 7.0, 0.0, 0.0};
    Wired w(with(purchaseLine(), {{"Quantity", 3.0}}));
    ASSERT_TRUE(w.lines.setValue("Unit", "half"));
    const Status st = bills::ApplyLineUnit(*w.arithmetic, units);
    EXPECT_EQ(st.error(), QString::fromLatin1(bills::ZeroUnitRateText));
    // Both still hold the starting values of purchaseLine. If the check came after the first
    // write, a refused unit would leave the line half converted.
    EXPECT_EQ(w.number("UnitRate"), 1.0);
    EXPECT_EQ(w.number("Price"), 20.0);
    // A unit without a name is not offered, while "half" stays in the list in spite of its zero
    // quantity; the refusal comes when it is applied.
    EXPECT_EQ(bills::UnitChoices(units), QStringList({"pcs", "half"}));
}

TEST(WholeBillDiscount, typedTextIsANumberOrRefused)
{
    // The result has two levels: the outer one tells whether the text was acceptable, the inner
    // optional whether a number was typed at all. Blank text is therefore a success without a
    // value, and the double dereference below unwraps both levels.
    EXPECT_FALSE(bills::ParseWholeBillDiscount(QString())->has_value());
    EXPECT_FALSE(bills::ParseWholeBillDiscount(QStringLiteral("  "))->has_value());
    EXPECT_EQ(**bills::ParseWholeBillDiscount(QStringLiteral(" 85.5 ")), 85.5);
    for (const char *bad : {"abc", "8o", "1,5", "nan", "inf"})
        EXPECT_EQ(bills::ParseWholeBillDiscount(QString::fromLatin1(bad)).error(),
                  QString::fromUtf8(bills::NotANumberText)) << bad;
}

TEST(WholeBillDiscount, stopsAtTheFirstBlankLine)
{
    Wired w(purchaseLine());
    // Copies the values of row 0 in column order, so that further rows can be appended with the
    // same contents.
    const QList<QVariant> first = [&] {
        QList<QVariant> v;
        for (int c = 0; c < w.lines.fieldCount(); ++c)
            v << w.lines.valueAt(0, c);
        return v;
    }();
    w.lines.appendLoadedRow(first);
    // A list of null values makes the blank line. The resulting rows are filled, filled, blank,
    // filled.
    QList<QVariant> blank(first.size());
    w.lines.appendLoadedRow(blank);
    w.lines.appendLoadedRow(first);
    ASSERT_TRUE(bills::ApplyWholeBillDiscount(w.lines, 90.0));
    // Both rows before the blank one are discounted: 20 at 90 % is 18.
    for (int row : {0, 1}) {
        EXPECT_EQ(w.lines.value(row, "Discount").toDouble(), 90.0);
        EXPECT_EQ(w.lines.value(row, "Price").toDouble(), 18.0);
    }
    // Row 3 has the same contents as row 0 but lies behind the blank line, so it keeps its full
    // price.
    EXPECT_EQ(w.lines.value(3, "Discount").toDouble(), 100.0);
    EXPECT_EQ(w.lines.value(3, "Price").toDouble(), 20.0);
}

} // namespace
