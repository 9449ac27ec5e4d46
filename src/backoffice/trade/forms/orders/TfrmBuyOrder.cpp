/*
 * Watches the Quantity column of a purchase order's lines, recalculating the line on a change and
 * then holding the quantity at what was already received.
 */
#include "backoffice/trade/forms/orders/TfrmBuyOrder.h"

#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/trade/rules/orders/OrderTexts.h"
#include "backoffice/trade/rules/orders/ReceivedQuantityGuard.h"
#include "platform/db/FieldHandlers.h"
#include "shared/routines/MessageBoxes.h"

namespace tvx::trade {

TfrmBuyOrder::TfrmBuyOrder(QWidget *parent) : TfrmTradeOrder(TradeOrder::BuyOrder, parent) {}

void TfrmBuyOrder::WireLineEvents()
{
    // Without line arithmetic or a Quantity column nothing is attached, which is why
    // quantityChanged may use the arithmetic without testing it.
    bills::LineArithmetic *arithmetic = lineEntry().arithmetic();
    if (!arithmetic || !bill().lines.hasField(QStringLiteral("Quantity")))
        return;
    arithmetic->handlers().attach(QStringLiteral("Quantity"), [this](db::DataSet &, const QString &) { quantityChanged(); });
}

// The line arithmetic first, then the guard; putting the received quantity back runs the
// arithmetic again for it.
void TfrmBuyOrder::quantityChanged()
{
    bills::LineArithmetic &arithmetic = *lineEntry().arithmetic();
    db::DataSet &lines = bill().lines;
    // With 5 received and 3 typed, the first pass calculates for 3 and puts 5 back, and the second
    // calculates for 5 and finds no floor to apply.
    for (int pass = 0; pass < 2; ++pass) {
        {
            // The arithmetic writes line columns itself; with the handlers detached those writes
            // do not start it again.
            const auto quiet = arithmetic.handlers().detach(bills::LineArithmetic::WiredColumns());
            if (Status st = arithmetic.lineFieldChanged(QStringLiteral("Quantity")); !st) {
                // A refused quantity goes back to what the line had.
                ignoreResult(lines.setValue(QStringLiteral("Quantity"), lines.previousValue()),
                             "the value came from this very column");
                return frame::ShowErrorBox(st.error());
            }
        }
        const auto floor = ReceivedFloor(lines);
        if (!floor)
            return;
        frame::ShowHintBox(QString::fromUtf8(ReceivedQuantityText));
        // Otherwise writing the floor would call quantityChanged from within itself.
        const auto quiet = arithmetic.handlers().detach(QStringList{QStringLiteral("Quantity")});
        lines.edit();
        lines.setValue(QStringLiteral("Quantity"), *floor);
    }
}

} // namespace tvx::trade
