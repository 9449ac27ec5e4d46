/*
 * Recalculates the dependent columns of a bill line when one of them changes. A handler bound by
 * wire or wireOwn enters run, which detaches the related handlers and calls the branch for the
 * changed column; the branch reads and writes the current line through a LineRow. Price and
 * Quantity count in base units, UnitPrice and UnitQuantity in the line's own unit, and unitRate
 * converts between them. A failed branch makes run put the changed value back and show the reason,
 * so branches should test what can be refused before they write.
 */
#include "backoffice/bills/rules/lines/LineArithmetic.h"

#include "backoffice/bills/rules/lines/LineRow.h"
#include "backoffice/bills/rules/lines/LineWindow.h"
#include "backoffice/frame/routines/metadata/GoodsLookups.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldHandlers.h"
#include "platform/db/Scale.h"
#include "shared/routines/MessageBoxes.h"

#include <cmath>

namespace tvx::bills {

namespace {

using enum LineColumn;

// Compares at the scale of the column, so a rounding remainder counts as zero before something is
// divided by it.
bool zeroQuantity(double v) { return db::equalAtScale(v, 0.0, db::QuantityScale); }
bool zeroAmount(double v) { return db::equalAtScale(v, 0.0, db::AmountScale); }
bool same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Lines may have one of these or neither, so the loops over them skip absent columns.
constexpr LineColumn PreTaxAmounts[] = {BuyAmount, SaleAmount};
const QStringList CollateColumns{QStringLiteral("NowCollated"), QStringLiteral("Adjust")};

// The arithmetic column of a name; Count for any other column.
LineColumn columnNamed(const QString &field)
{
    for (int c = 0; c < int(LineColumn::Count); ++c)
        if (same(field, LineColumnName(LineColumn(c))))
            return LineColumn(c);
    // Count matches no branch: an unknown name leads to no recalculation.
    return LineColumn::Count;
}

// Percent of the list price, or 100 when there is no list price.
double discountOf(const LineRow &row)
{
    const double orig = row.number(OrigPrice);
    // A price of 80 on a list price of 100 gives 80.
    return zeroAmount(orig) ? 100.0 : row.number(Price) / orig * 100.0;
}

} // namespace

GoodsFacts GoodsFactsOf(db::Connection &connection)
{
    GoodsFacts facts;
    // Both functions hold the connection by reference, so it must outlive the GoodsFacts and the
    // arithmetic that takes them over.
    facts.notDiscountable = [&connection](const QString &goodsNo) {
        return frame::GetGoodsFlag(connection, goodsNo, 2);
    };
    facts.maxBuyPrice = [&connection](const QString &goodsNo) {
        return frame::GetGoodsPrice(connection, QString(), goodsNo, int(frame::GoodsPriceKind::MaxBuyPrice));
    };
    return facts;
}

// Lines, handlers and messages are held by reference and must outlive this object. The warning
// flag is computed from m_moduleNo, as the parameter has been moved from by then; this relies on
// m_moduleNo being declared before the flag.
LineArithmetic::LineArithmetic(db::DataSet &lines, db::FieldHandlers &handlers, QString moduleNo, GoodsFacts facts,
                               frame::MessagePresenter &messages)
    : m_lines(lines), m_handlers(handlers), m_moduleNo(std::move(moduleNo)),
      m_warnsAboveMaxBuyPrice(WarnsAboveMaxBuyPrice(m_moduleNo)), m_facts(std::move(facts)),
      m_messages(messages), m_wiredSlots(handlers.slotsOf(WiredColumns())),
      m_collateSlots(handlers.slotsOf(CollateColumns))
{
}

const QStringList &LineArithmetic::WiredColumns()
{
    static const QStringList columns = [] {
        QStringList names;
        for (LineColumn c : {Quantity, OrigPrice, UnitQuantity, UnitPrice, Price, Discount, BuyAmount, SaleAmount,
                             Amount, TaxRate, TaxAmount})
            names << LineColumnName(c);
        return names;
    }();
    return columns;
}

void LineArithmetic::wire()
{
    for (const QString &field : WiredColumns()) {
        if (!m_lines.hasField(field))
            continue;
        const LineColumn column = columnNamed(field);
        // Tax columns get their own branch because it starts from the pre-tax amount already on
        // the line, while a quantity or price change computes that amount anew.
        const bool tax = column == TaxRate || column == TaxAmount;
        const Branch branch = tax ? &LineArithmetic::taxChanged : &LineArithmetic::lineChanged;
        // The handler captures this, so the arithmetic must live as long as its handlers can be
        // called.
        m_handlers.attach(field, [this, branch, column](db::DataSet &, const QString &) {
            run(column, branch, m_wiredSlots);
        });
    }
    for (const QString &field : CollateColumns) {
        if (m_lines.hasField(field))
            m_handlers.attach(field, [this, column = columnNamed(field)](db::DataSet &, const QString &) {
                run(column, &LineArithmetic::collateChanged, m_collateSlots);
            });
    }
}

void LineArithmetic::run(LineColumn column, Branch branch, const QList<int> &detached)
{
    // The guard covers the whole method, so putting the old value back on a refusal does not start
    // the handlers again, and they are still detached while the message is shown.
    const auto guard = m_handlers.detach(detached);
    if (Status st = (this->*branch)(column); !st) {
        // Put the typed value back so the line is as it was before the refused change. Nested
        // writes have ended, so the data set tells this change's previous value again.
        const QVariant previous = m_lines.previousValue();
        const bool restored = m_lines.setValue(LineColumnName(column), previous);
        ignoreResult(restored, "the value came from this very column, so it converts back");
        m_messages.show(frame::ErrorBoxMessage(st.error()));
    }
}

void LineArithmetic::wireOwn(const QList<LineColumn> &columns, OwnArithmetic own, OwnWiring wiring)
{
    // An empty handler takes the place of the common one on the wired columns, tax included.
    // Columns also named in the call get their own handler further down, so this has to come
    // first.
    if (wiring == OwnWiring::ReplacesCommon) {
        for (const QString &field : WiredColumns())
            m_handlers.attach(field, {});
    }
    QStringList names;
    for (LineColumn column : columns)
        names << LineColumnName(column);
    // Collected for all the columns before the loop, so that each handler detaches the whole group
    // and one own column can write another without starting it.
    const QList<int> detached = m_handlers.slotsOf(names);
    for (LineColumn column : columns) {
        if (!m_lines.hasField(LineColumnName(column)))
            continue;
        // Stored per column and looked up when the handler runs, so a later call for the same
        // column replaces the arithmetic. The entry must exist before ownChanged asks for it with
        // at(), which throws for a missing key.
        m_own[column] = own;
        m_handlers.attach(LineColumnName(column), [this, column, detached](db::DataSet &, const QString &) {
            run(column, &LineArithmetic::ownChanged, detached);
        });
    }
}

Status LineArithmetic::ownChanged(LineColumn field)
{
    LineRow row = this->row();
    return m_own.at(field)(row, field);
}

// These three go straight to the branch. Unlike run they neither detach handlers nor put the
// changed value back, so both are up to the caller, who gets the failure as a Status.
Status LineArithmetic::lineFieldChanged(const QString &field) { return lineChanged(columnNamed(field)); }
Status LineArithmetic::taxFieldChanged(const QString &field) { return taxChanged(columnNamed(field)); }
Status LineArithmetic::collateFieldChanged(const QString &field) { return collateChanged(columnNamed(field)); }

Result<double> LineArithmetic::unitRate() const
{
    const LineRow row(m_lines, m_columns);
    const QString unit = row.text(Unit);
    double rate = 1.0;
    // The first matching name wins, in the order base, small, big. With a SmallUnitQty of 10 the
    // small unit has rate 10; with a BigUnitQty of 12 the big unit has rate 1/12, and a BigUnitQty
    // of 0 or less gives 0, refused below.
    if (!unit.isEmpty() && same(unit, row.text(BaseUnit)))
        rate = 1.0;
    else if (!unit.isEmpty() && same(unit, row.text(SmallUnit)))
        rate = row.number(SmallUnitQty);
    else if (!unit.isEmpty() && same(unit, row.text(BigUnit)))
        rate = row.number(BigUnitQty) > 0 ? 1.0 / row.number(BigUnitQty) : 0.0;
    else if (!row.isNull(UnitRate))
        rate = row.number(UnitRate);
    // Callers divide by the rate, so 0 and non-finite values must not get out.
    if (rate == 0.0 || !std::isfinite(rate))
        return Result<double>::failure(QString::fromLatin1(ZeroUnitRateText));
    return rate;
}

Status LineArithmetic::amountChain(LineRow &row)
{
    const double rate = row.number(TaxRate) / 100.0;
    for (LineColumn x : PreTaxAmounts) {
        if (!row.has(x))
            continue;
        // Quantity 3 at price 10 with a tax rate of 10 gives a pre-tax amount of 30, a tax of 3
        // and an Amount of 33. Callers must have written Quantity and Price before.
        const double amount = row.number(Quantity) * row.number(Price);
        row.put(x, amount);
        row.put(TaxAmount, amount * rate);
        row.put(Amount, amount * (rate + 1.0));
    }
    return row.status();
}

Status LineArithmetic::lineChanged(LineColumn field)
{
    LineRow row = this->row();
    if (field == Quantity) {
        // The rate itself is not used; asking for it refuses an unusable unit before the amounts
        // are written.
        if (row.has(Unit))
            if (auto rate = unitRate(); !rate)
                return Status::of(rate);
        if (Status st = amountChain(row); !st)
            return st;
        if (row.has(CKPrice))
            row.put(CKAmount, row.number(Quantity) * row.number(CKPrice));
        if (!row.status())
            return row.status();
        // Runs last and reads the new Quantity from the line to bring the unit columns in step
        // with it.
        if (row.has(Unit))
            if (Status st = syncUnitQuantity(); !st)
                return st;
    } else if (field == Price) {
        // Fetched before the first write, so that a refusal leaves the other columns untouched;
        // the branches below do the same.
        const auto rate = unitRate();
        if (!rate)
            return Status::of(rate);
        row.put(Discount, discountOf(row));
        if (Status st = amountChain(row); !st)
            return st;
        // For a big unit of 12 the rate is 1/12, so a base price of 2 gives a UnitPrice of 24.
        row.put(UnitPrice, row.number(Price) / *rate);
    } else if (field == UnitQuantity) {
        const auto rate = unitRate();
        if (!rate)
            return Status::of(rate);
        // The reverse of syncUnitQuantity: 3 big units of 12 give 3 / (1/12) = 36 base units.
        // Modules that count real quantities receive the result in RealQuantity instead.
        row.put(CountsRealQuantity(m_moduleNo) ? RealQuantity : Quantity, row.number(UnitQuantity) / *rate);
        row.putValue(MixUnit, NumberText(row.number(UnitQuantity)) + row.text(Unit));
        if (Status st = amountChain(row); !st)
            return st;
        if (row.has(CKPrice))
            row.put(CKAmount, row.number(Quantity) * row.number(CKPrice));
    } else if (field == UnitPrice) {
        const auto rate = unitRate();
        if (!rate)
            return Status::of(rate);
        // Back to the base unit: 24 for a big unit of 12 gives 24 * 1/12 = 2. Discount and amounts
        // follow from Price, so it is written first.
        row.put(Price, row.number(UnitPrice) * *rate);
        row.put(Discount, discountOf(row));
        if (Status st = amountChain(row); !st)
            return st;
    } else if (field == Discount) {
        if (Status st = discountSteps(row); !st)
            return st;
    } else if (field == BuyAmount || field == SaleAmount) {
        // Set when the steps end early without a failure; the method then returns success and
        // skips the price ceiling check.
        bool stopped = false;
        if (Status st = preTaxAmountSteps(row, field, stopped); !st || stopped)
            return st;
    } else if (field == Amount) {
        bool stopped = false;
        if (Status st = amountSteps(row, stopped); !st || stopped)
            return st;
    }
    // A changed OrigPrice has no branch above, so it leads straight here and recalculates nothing.
    if (!row.status())
        return row.status();
    return checkMaxBuyPrice(row);
}

Status LineArithmetic::discountSteps(LineRow &row)
{
    const auto rate = unitRate();
    if (!rate)
        return Status::of(rate);
    // The goods master is asked only when there is a real discount and a goods to ask about; 100
    // needs no permission.
    if (!db::equalAtScale(row.number(Discount), 100.0, db::AmountScale) && !row.text(GoodsNo).isEmpty()) {
        const auto fixed = m_facts.notDiscountable(row.text(GoodsNo));
        if (!fixed)
            return Status::of(fixed);
        // Not a refusal: the discount goes back to 100 with a hint, and the steps below calculate
        // with that.
        if (*fixed) {
            m_messages.show(frame::HintBoxMessage(QString::fromLatin1(NotDiscountableText)));
            row.put(Discount, 100.0);
        }
    }
    // A list price of 250 at discount 80 gives a price of 200.
    if (!zeroAmount(row.number(Discount)))
        row.put(Price, row.number(OrigPrice) * row.number(Discount) / 100.0);
    else
        row.put(Discount, 100.0);
    if (Status st = amountChain(row); !st)
        return st;
    row.put(UnitPrice, row.number(Price) / *rate);
    return row.status();
}

Status LineArithmetic::preTaxAmountSteps(LineRow &row, LineColumn field, bool &stopped)
{
    const double quantity = row.number(Quantity);
    // Without a quantity no price can be derived by division, so the typed amount stays and the
    // other columns are left alone.
    if (zeroQuantity(quantity)) {
        stopped = true;
        return {};
    }
    const auto rate = unitRate();
    if (!rate)
        return Status::of(rate);
    const double amount = row.number(field);
    const double tax = row.number(TaxRate) / 100.0;
    // An amount of 200 for quantity 4 gives price 50. With a list price of 100 the discount
    // becomes 50, and with a tax rate of 10 Amount becomes 220 and TaxAmount 20. Without a list
    // price Discount keeps its value.
    row.put(Price, amount / quantity);
    if (!zeroAmount(row.number(OrigPrice)))
        row.put(Discount, row.number(Price) / row.number(OrigPrice) * 100.0);
    row.put(Amount, amount * (tax + 1.0));
    row.put(TaxAmount, amount * tax);
    row.put(UnitPrice, row.number(Price) / *rate);
    return row.status();
}

Status LineArithmetic::amountSteps(LineRow &row, bool &stopped)
{
    const double tax = row.number(TaxRate) / 100.0;
    // Refusing negative rates also keeps the divisor tax + 1 below at 1 or more.
    if (tax < 0.0)
        return Status::failure(QString::fromLatin1(NegativeTaxRateText));
    const double quantity = row.number(Quantity);
    if (zeroQuantity(quantity)) {
        stopped = true;
        return {};
    }
    const auto rate = unitRate();
    if (!rate)
        return Status::of(rate);
    // Amount includes tax, so the tax is taken out first: 220 at rate 10 gives 200 net, which for
    // quantity 4 is a price of 50 and leaves a tax of 20.
    const double net = row.number(Amount) / (tax + 1.0);
    row.put(Price, net / quantity);
    for (LineColumn x : PreTaxAmounts) {
        if (!row.has(x))
            continue;
        row.put(x, net);
        row.put(TaxAmount, tax * net);
    }
    row.put(UnitPrice, row.number(Price) / *rate);
    return row.status();
}

Status LineArithmetic::checkMaxBuyPrice(LineRow &row)
{
    if (!m_warnsAboveMaxBuyPrice || row.text(GoodsNo).isEmpty())
        return {};
    const auto highest = m_facts.maxBuyPrice(row.text(GoodsNo));
    if (!highest) {
        // The line is already consistent; the failed lookup only costs the warning.
        m_messages.show(frame::FailureBoxMessage(highest.error()));
        return {};
    }
    // Both prices are rounded to the price scale, so a difference too small for the column to hold
    // raises no hint.
    if (!zeroAmount(*highest) && db::roundToScale(row.number(Price), db::PriceScale) > db::roundToScale(*highest, db::PriceScale))
        m_messages.show(frame::HintBoxMessage(QString::fromLatin1(AboveMaxBuyPriceText) + NumberText(*highest)));
    return {};
}

Status LineArithmetic::taxChanged(LineColumn field)
{
    LineRow row = this->row();
    const double rate = row.number(TaxRate) / 100.0;
    // Tested before the loop writes anything, and for a changed TaxAmount too.
    if (rate < 0.0)
        return Status::failure(QString::fromLatin1(NegativeTaxRateText));
    for (LineColumn x : PreTaxAmounts) {
        if (!row.has(x))
            continue;
        const double amount = row.number(x);
        // The pre-tax amount stays fixed: 200 at a new rate of 10 gives Amount 220 and TaxAmount
        // 20.
        if (field == TaxRate) {
            row.put(Amount, (rate + 1.0) * amount);
            row.put(TaxAmount, rate * amount);
        } else if (field == TaxAmount && !zeroAmount(amount)) {
            // A tax of 30 on 200 gives rate 15 and Amount 230. The rate turns negative when tax
            // and amount differ in sign; two negative values give a positive rate and pass. A zero
            // amount derives no rate and changes nothing.
            const double newRate = row.number(TaxAmount) / amount * 100.0;
            if (newRate < 0.0)
                return Status::failure(QString::fromLatin1(NegativeTaxRateText));
            row.put(TaxRate, newRate);
            row.put(Amount, amount + row.number(TaxAmount));
        }
    }
    return row.status();
}

Status LineArithmetic::collateChanged(LineColumn field)
{
    LineRow row = this->row();
    // NowCollated 100 with an Adjust of -5 settles 95.
    if (field == NowCollated || field == Adjust)
        row.put(Amount, row.number(NowCollated) + row.number(Adjust));
    return row.status();
}

Status LineArithmetic::syncUnitQuantity()
{
    LineRow row = this->row();
    const QString unit = row.text(Unit);
    const double quantity = row.number(Quantity);
    // A line without a unit has nothing to convert and counts as success.
    if (unit.isEmpty())
        return {};
    double unitQuantity = 0.0;
    if (same(unit, row.text(BaseUnit))) {
        row.put(UnitRate, 1.0);
        unitQuantity = quantity;
    } else if (same(unit, row.text(SmallUnit))) {
        const double perBase = row.number(SmallUnitQty);
        // Negative quantities per base unit are refused here as well as 0.
        if (perBase <= 0.0)
            return Status::failure(QString::fromLatin1(ZeroUnitRateText));
        row.put(UnitRate, perBase);
        unitQuantity = perBase * quantity;
    } else if (same(unit, row.text(BigUnit)) && !zeroQuantity(row.number(BigUnitQty))) {
        // With 12 base units to the big unit, quantity 36 gives UnitRate 1/12 and UnitQuantity 3.
        row.put(UnitRate, 1.0 / row.number(BigUnitQty));
        unitQuantity = quantity / row.number(BigUnitQty);
    } else {
        // A unit that is none of the three, or a big unit with quantity 0, keeps the UnitRate,
        // UnitQuantity and MixUnit it has.
        return {};
    }
    row.put(UnitQuantity, unitQuantity);
    // Uses the number read back from the line, so the text agrees with what UnitQuantity holds
    // after the write.
    row.putValue(MixUnit, NumberText(row.number(UnitQuantity)) + unit);
    return row.status();
}

} // namespace tvx::bills
