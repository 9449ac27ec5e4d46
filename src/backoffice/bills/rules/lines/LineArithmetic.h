#pragma once

#include "backoffice/bills/rules/lines/LineRow.h"
#include "platform/db/Result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace tvx::db {
class Connection;
class DataSet;
class FieldHandlers;
}
namespace tvx::frame {
class MessagePresenter;
}

namespace tvx::bills {

// What the arithmetic asks of the goods master: whether a goods may not be discounted and
// its highest allowed purchase price (0: none).
struct GoodsFacts {
    std::function<Result<bool>(const QString &goodsNo)> notDiscountable;
    std::function<Result<double>(const QString &goodsNo)> maxBuyPrice;
};
GoodsFacts GoodsFactsOf(db::Connection &connection);

inline const char *const NegativeTaxRateText = "Tax rate can not be negative";
inline const char *const NotDiscountableText = "the goods can not be discounts !";
inline const char *const AboveMaxBuyPriceText = "Price greater the highest price,the highest price is: ";
inline const char *const ZeroUnitRateText =
    "The unit of this line converts to 0 base units; choose another unit or correct the goods' unit quantities.";

// Keeps quantity, unit, prices, discount, tax and amounts of the current line consistent
// while the operator (or a routine) writes one of them: the change handlers of the lines'
// columns, bound through `handlers`. While a handler writes, the handlers of the columns it
// writes are detached, so it never runs for its own writes.
//
// A change the line cannot take (a negative tax rate, a unit worth 0 base units, a failed
// lookup) is refused: the changed column gets its value back, nothing else changes and the
// reason is shown as an error box. Hints ("the goods can not be discounts !", the highest
// purchase price) are shown and the line goes on.
class LineArithmetic {
public:
    LineArithmetic(db::DataSet &lines, db::FieldHandlers &handlers, QString moduleNo, GoodsFacts facts,
                   frame::MessagePresenter &messages);

    // Binds the arithmetic columns the lines have: quantities, prices, discount and amounts,
    // the tax columns, and the settled amounts of payment lines.
    void wire();

    // A bill with arithmetic of its own: a change of one of `columns` runs `own` on the current
    // line, with all of them detached while it writes, and is refused like any other change.
    // Replacing the common arithmetic, the columns wire() bound run nothing else. Called after
    // wire(), each time it ran.
    using OwnArithmetic = std::function<Status(LineRow &row, LineColumn changed)>;
    enum class OwnWiring { ReplacesCommon, BesidesCommon };
    void wireOwn(const QList<LineColumn> &columns, OwnArithmetic own, OwnWiring wiring);

    // The branches by changed column, callable on the current line; a failure is the reason
    // of a refusal (the columns stay as they were).
    Status lineFieldChanged(const QString &field);
    Status taxFieldChanged(const QString &field);
    Status collateFieldChanged(const QString &field);
    // UnitRate, UnitQuantity and MixUnit from Quantity and the line's unit.
    Status syncUnitQuantity();

    // Units of the line's Unit per base unit, from the line's own unit columns when Unit names
    // one of them (UnitRate otherwise, 1 when empty); a failure when that is 0.
    Result<double> unitRate() const;

    // The columns whose handlers wire() binds (LineFieldChanged and TaxFieldChanged ones).
    static const QStringList &WiredColumns();

    const QString &moduleNo() const { return m_moduleNo; }
    db::DataSet &lines() { return m_lines; }
    // The current line, read and written through the column positions this arithmetic keeps.
    LineRow row() { return LineRow(m_lines, m_columns); }
    db::FieldHandlers &handlers() { return m_handlers; }

private:
    using Branch = Status (LineArithmetic::*)(LineColumn);
    void run(LineColumn column, Branch branch, const QList<int> &detached);
    Status lineChanged(LineColumn field);
    Status taxChanged(LineColumn field);
    Status collateChanged(LineColumn field);
    Status ownChanged(LineColumn field);
    Status amountChain(LineRow &row);
    Status discountSteps(LineRow &row);
    Status preTaxAmountSteps(LineRow &row, LineColumn field, bool &stopped);
    Status amountSteps(LineRow &row, bool &stopped);
    Status checkMaxBuyPrice(LineRow &row);

    db::DataSet &m_lines;
    db::FieldHandlers &m_handlers;
    QString m_moduleNo;
    bool m_warnsAboveMaxBuyPrice;  // of the module, asked once rather than on every change
    GoodsFacts m_facts;
    frame::MessagePresenter &m_messages;
    mutable LineColumns m_columns;  // a cache, filled by const reads too
    QList<int> m_wiredSlots;
    QList<int> m_collateSlots;
    std::map<LineColumn, OwnArithmetic> m_own;
};

} // namespace tvx::bills
