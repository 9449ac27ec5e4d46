/*
 * Types one value into a stock line and checks that the bill's arithmetic recomputes the columns
 * that depend on it and leaves the others alone. Each case starts as a plain map of values, which
 * lineSet turns into a one-row data set and Wired connects to the handlers of a transfer or an
 * opening stock bill. The test then sets one column, compares the line column by column with the
 * expected one and checks which messages were shown. No database is needed.
 */
#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "backoffice/stock/rules/move/TransferLineArithmetic.h"
#include "backoffice/stock/rules/opening/OpeningStockBill.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldHandlers.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace tvx;
using Values = std::map<QString, QVariant>;
using Wiring = bills::LineArithmetic::OwnWiring;

namespace {

const QStringList TextColumns{"GoodsNo", "Unit", "MixUnit", "BaseUnit"};

// A stock line counted in boxes of 12: 2 a piece at the reference price, 1 at cost.
Values boxLine()
{
    return {{"GoodsNo", "G1"},   {"Unit", "box"},     {"UnitRate", 12.0}, {"UnitQuantity", 0.0},
            {"MixUnit", "0box"}, {"BaseUnit", "pcs"}, {"Quantity", 0.0},  {"Price", 2.0},
            {"UnitPrice", 2.0},  {"Amount", 0.0},     {"CKPrice", 1.0},   {"CKAmount", 0.0}};
}

Values with(Values line, const Values &changes)
{
    for (const auto &[k, v] : changes)
        line[k] = v;
    return line;
}

// Fields and row are filled in the same pass, so each value sits under its own field. The type
// follows the column's name and not its value, so a null UnitRate still makes a Double column. The
// one row is current on return, ready for setValue.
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
    ds.first();
    return ds;
}

enum class Bill { Transfer, OpeningStock };

// The lines wired as the bill's window wires them: the common arithmetic first, then the
// bill's own.
struct Wired {
    Wired(const Values &line, Bill bill) : lines(lineSet(line))
    {
        bills::GoodsFacts facts;
        facts.notDiscountable = [](const QString &) { return Result<bool>(false); };
        facts.maxBuyPrice = [](const QString &) { return Result<double>(0.0); };
        const bool transfer = bill == Bill::Transfer;
        arithmetic = std::make_unique<bills::LineArithmetic>(
            lines, handlers, transfer ? QStringLiteral("frmCKMove") : QStringLiteral("frmInitStoreGoods"), facts, messages);
        arithmetic->wire();
        if (transfer)
            arithmetic->wireOwn(stock::TransferLineColumns(), &stock::TransferLineChanged, Wiring::ReplacesCommon);
        else
            arithmetic->wireOwn({bills::LineColumn::CKPrice}, &stock::OpeningCostChanged, Wiring::BesidesCommon);
    }

    // The order of these members matters: handlers is built from lines and so must come after it,
    // and arithmetic, which is given the other three, comes last so that it is destroyed first.
    test::MessageRecorder messages;
    db::DataSet lines;
    db::FieldHandlers handlers{lines};
    std::unique_ptr<bills::LineArithmetic> arithmetic;
};

struct Case {
    const char *name;
    Bill bill;
    Values line;
    const char *typed;
    QVariant value;
    Values expected;  // besides the typed value; every other column keeps its value
    QString message;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class StockLineArithmetic : public ::testing::TestWithParam<Case> {};

TEST_P(StockLineArithmetic, typedColumnRecomputesTheLine)
{
    const Case &c = GetParam();
    Wired w(c.line, c.bill);
    ASSERT_TRUE(w.lines.setValue(QString::fromLatin1(c.typed), c.value));
    Values expected = with(c.line, c.expected);
    // A refused value must not stay in the line. When a message is expected the typed column is
    // therefore compared with its old value: 5 typed as Quantity against a UnitRate of 0 has to
    // end as 0 again.
    if (c.message.isEmpty())
        expected[QString::fromLatin1(c.typed)] = c.value;
    for (const auto &[field, value] : expected) {
        const QVariant actual = w.lines.value(field);
        if (TextColumns.contains(field))
            EXPECT_EQ(actual.toString(), value.toString()) << field.toStdString();
        else
            EXPECT_NEAR(actual.toDouble(), value.toDouble(), 1e-9) << field.toStdString();
    }
    // Joining the texts makes one comparison cover both ways to fail: a message where none is
    // expected, and the expected message shown twice.
    EXPECT_EQ(w.messages.texts().join('|'), c.message);
}

// With a UnitRate of 12, 6 typed as UnitQuantity gives a Quantity of 6 / 12 = 0.5, an Amount of
// 0.5 * 2 = 1 and a CKAmount of 0.5 * 1 = 0.5. Typing 24 as Quantity goes the other way, 24 * 12 =
// 288. A null rate counts as 1, while a rate of 0 is refused.
INSTANTIATE_TEST_SUITE_P(
    TransferAndOpeningStock, StockLineArithmetic,
    ::testing::Values(
        Case{"UnitQuantityGivesBaseQuantityAndAmounts", Bill::Transfer, boxLine(), "UnitQuantity", 6.0,
             {{"Quantity", 0.5}, {"MixUnit", "6box"}, {"Amount", 1.0}, {"CKAmount", 0.5}}},
        Case{"QuantityGivesUnitQuantity", Bill::Transfer, boxLine(), "Quantity", 24.0,
             {{"UnitQuantity", 288.0}, {"MixUnit", "288box"}, {"Amount", 48.0}, {"CKAmount", 24.0}}},
        Case{"PriceMovesOnlyTheAmount", Bill::Transfer, with(boxLine(), {{"Quantity", 2.0}, {"UnitQuantity", 24.0}}),
             "Price", 3.0, {{"Amount", 6.0}, {"CKAmount", 2.0}}},
        Case{"TypedAmountChangesNothingElse", Bill::Transfer, with(boxLine(), {{"Quantity", 2.0}}), "Amount", 100.0, {}},
        Case{"NoUnitRateCountsBaseUnits", Bill::Transfer, with(boxLine(), {{"UnitRate", QVariant()}}), "UnitQuantity",
             4.0, {{"Quantity", 4.0}, {"MixUnit", "4box"}, {"Amount", 8.0}, {"CKAmount", 4.0}}},
        Case{"ZeroUnitRateIsRefused", Bill::Transfer, with(boxLine(), {{"UnitRate", 0.0}}), "Quantity", 5.0, {},
             QString::fromLatin1(bills::ZeroUnitRateText)},
        Case{"OpeningCostPriceGivesCostAmount", Bill::OpeningStock, with(boxLine(), {{"Quantity", 3.0}}), "CKPrice", 7.0,
             {{"CKAmount", 21.0}}},
        Case{"OpeningQuantityKeepsTheCommonArithmetic", Bill::OpeningStock,
             with(boxLine(), {{"Unit", "pcs"}, {"UnitRate", 1.0}}), "Quantity", 2.0,
             {{"CKAmount", 2.0}, {"UnitQuantity", 2.0}, {"MixUnit", "2pcs"}}}));

} // namespace
