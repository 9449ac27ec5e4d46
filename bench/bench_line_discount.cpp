// Recomputing a bill of 1,000 goods lines after a whole-bill discount: the discount written
// into each line of the lines data set, whose change handlers recompute price, amounts and
// unit price at the columns' scale, against the same arithmetic on plain doubles in a loop.
// The ratio of the two is the cost of the data set and its handler cascade.

#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "backoffice/bills/rules/lines/WholeBillDiscount.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldHandlers.h"
#include "platform/db/Scale.h"
#include "shared/routines/MessageBoxes.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace tvx;

namespace {

// Applies a whole-bill discount to the same 1,000 lines in two ways and reports the time of each.
// One benchmark keeps the lines as plain structs and does the arithmetic itself; the other writes
// the discount through ApplyWholeBillDiscount into a data set wired to LineArithmetic. Both start
// from equal quantities, prices and tax rates and alternate between the same two discounts, so the
// passes can be compared one to one.
constexpr int LineCount = 1000;

const QStringList Columns{"GoodsNo", "Unit", "BaseUnit", "UnitRate", "Quantity", "OrigPrice", "Price", "UnitPrice",
                          "Discount", "TaxRate", "TaxAmount", "BuyAmount", "Amount"};

db::DataSet billLines()
{
    QList<db::FieldInfo> fields;
    for (const QString &name : Columns) {
        db::FieldInfo f;
        f.name = name;
        // Only Unit and BaseUnit end in "Unit"; UnitRate and UnitPrice merely begin with it and
        // stay numbers.
        f.type = name.endsWith(QStringLiteral("Unit")) || name == QStringLiteral("GoodsNo") ? QMetaType::QString
                                                                                           : QMetaType::Double;
        fields << f;
    }
    db::DataSet lines(fields);
    lines.reserveRows(LineCount);
    for (int i = 0; i < LineCount; ++i) {
        const double price = 10.0 + i % 97;
        // Values follow the order of Columns, so a column added there needs its value at the same
        // place here.
        lines.appendLoadedRow({QString::number(i + 1), "pcs", "pcs", 1.0, double(1 + i % 13), price, price, price,
                               100.0, 17.0, 0.0, 0.0, 0.0});
    }
    return lines;
}

struct PlainLine {
    double quantity, origPrice, price, unitPrice, discount, taxRate, taxAmount, buyAmount, amount, unitRate;
};

void BM_PlainDoubles(benchmark::State &state)
{
    std::vector<PlainLine> lines;
    for (int i = 0; i < LineCount; ++i) {
        const double price = 10.0 + i % 97;
        lines.push_back({double(1 + i % 13), price, price, price, 100.0, 17.0, 0.0, 0.0, 0.0, 1.0});
    }
    int round = 0;
    for (auto _ : state) {
        // Alternates 90 and 80, starting from lines at 100, so every pass changes every line.
        const double discount = ++round % 2 ? 90.0 : 80.0;
        for (PlainLine &l : lines) {
            l.discount = discount;
            // Starts from origPrice, so discounts do not pile up from pass to pass. Each later
            // step uses the rounded result before it: quantity 3 at 12 with discount 90 gives
            // price 10.8, buyAmount 32.4, taxAmount 5.508 and amount 37.908, if the scales keep
            // those digits.
            l.price = db::roundToScale(l.origPrice * l.discount / 100.0, db::PriceScale);
            l.buyAmount = db::roundToScale(l.quantity * l.price, db::AmountScale);
            l.taxAmount = db::roundToScale(l.buyAmount * l.taxRate / 100.0, db::AmountScale);
            l.amount = db::roundToScale(l.buyAmount * (l.taxRate / 100.0 + 1.0), db::AmountScale);
            l.unitPrice = db::roundToScale(l.price / l.unitRate, db::PriceScale);
        }
        // Makes the results count as used, so the compiler cannot drop the loop.
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}

void BM_DataSetCascade(benchmark::State &state)
{
    db::DataSet lines = billLines();
    db::FieldHandlers handlers(lines);
    bills::GoodsFacts facts;
    // Both facts are constants, no goods barred from discount and a maximum price of 0, so no
    // lookup is timed.
    facts.notDiscountable = [](const QString &) { return Result<bool>(false); };
    facts.maxBuyPrice = [](const QString &) { return Result<double>(0.0); };
    bills::LineArithmetic arithmetic(lines, handlers, QStringLiteral("frmCKLose"), facts,
                                     frame::currentMessagePresenter());
    // Done once ahead of the loop, so the wiring is not part of the measured time.
    arithmetic.wire();
    int round = 0;
    for (auto _ : state) {
        const double discount = ++round % 2 ? 90.0 : 80.0;
        if (Status st = bills::ApplyWholeBillDiscount(lines, discount); !st) {
            state.SkipWithError(st.error().toStdString().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}

BENCHMARK(BM_PlainDoubles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataSetCascade)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
