/*
 * Runs a count of chosen goods, driven by three events on a line. When a goods is filled in, its
 * book quantity is fetched for the chosen warehouse; when RealQuantity changes, the line is
 * recounted; when the line is posted, an earlier line with the same goods leads to a merge
 * question. Handlers that write quantities themselves first detach some field handlers, so that
 * their own writes do not set off further calculations. Lines kept by colour and size are counted
 * in the matrix, which the key filter and the double-click open.
 */
#include "backoffice/stock/forms/stocktaking/TfrmCKCheck.h"

#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/stock/forms/StockBillSearch.h"
#include "backoffice/stock/forms/stocktaking/CountChoiceDialog.h"
#include "backoffice/stock/forms/stocktaking/CountWindowParts.h"
#include "backoffice/stock/forms/stocktaking/TfrmSelectCKCheck.h"
#include "backoffice/stock/rules/stocktaking/CountHeader.h"
#include "backoffice/stock/rules/stocktaking/CountLines.h"
#include "backoffice/stock/rules/stocktaking/CountPostings.h"
#include "backoffice/stock/rules/stocktaking/RepeatedCount.h"
#include "backoffice/stock/rules/stocktaking/StocktakingKinds.h"
#include "platform/db/FieldHandlers.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QKeyEvent>
#include <QTableView>

namespace tvx::stock {

TfrmCKCheck::TfrmCKCheck(QWidget *parent) : TfrmRootOrderBill(parent)
{
    setBillKind(CountBillKind());
    AddCountHeaderEditors(*this, true, QStringLiteral("Time"));
    connect(&lineEntry(), &bills::LineEntry::goodsLineFilled, this, &TfrmCKCheck::AfterGoodsLineFilled);
    connect(dbgDetail(), &grid::DataGrid::rowDoubleClicked, this, &TfrmCKCheck::lineDoubleClicked);
    // Keys have to be caught on the inner view, before it would open a cell editor.
    dbgDetail()->view()->installEventFilter(this);
}

Status TfrmCKCheck::ValidateBill(bills::BillDocument &bill) { return ValidateCountBill(bill); }

bills::PostingHooks TfrmCKCheck::Postings() const
{
    // The questions are this window's dialogs; Postings() only hands them out.
    auto *window = const_cast<TfrmCKCheck *>(this);
    CountQuestions ask;
    // Cancelling gives -1 and is passed on as no method at all; 1 means a complete count and 0 a
    // partial one.
    ask.method = [window]() -> std::optional<CountMethod> {
        TfrmCheckMethod dialog(window);
        dialog.exec();
        if (dialog.intResult() < 0)
            return std::nullopt;
        return dialog.intResult() == 1 ? CountMethod::Complete : CountMethod::Partial;
    };
    ask.postMovedStock = &PostMovedStock;
    return CountBillPostings(ask);
}

void TfrmCKCheck::WireLineEvents()
{
    if (bills::LineArithmetic *arithmetic = lineEntry().arithmetic())
        arithmetic->handlers().attach(QStringLiteral("RealQuantity"), [this](db::DataSet &, const QString &) {
            RealQuantityChanged();
        });
    db::DataSet &lines = bill().lines;
    // The hook wraps the handler found there, so hooking on every call would nest it and run the
    // merge several times for one post. The flag allows it once.
    if (!m_linesHooked) {
        m_linesHooked = true;
        lines.afterPost = [this, previous = lines.afterPost](db::DataSet &rows) {
            // The earlier handler still runs, and runs first, so the merge sees the line as that
            // handler left it.
            if (previous)
                previous(rows);
            MergeRepeatedGoods();
        };
    }
}

void TfrmCKCheck::QueryBills()
{
    TfrmSelectCKCheck dialog(this);
    SearchStockBills(*this, dialog);
}

void TfrmCKCheck::AfterGoodsLineFilled()
{
    // A missing header row and a blank warehouse both end as an empty string and are treated
    // alike.
    const QString storeNo = bill().header.isEmpty() ? QString() : bill().header.value(0, QStringLiteral("StoreNo")).toString();
    if (storeNo.isEmpty()) {
        frame::ShowHintBox(QString::fromUtf8(NoCountStoreText));
        // The goods fill is still on the line: it goes once the fill is over.
        QMetaObject::invokeMethod(this, [this] { bill().removeCurrentLine(); }, Qt::QueuedConnection);
        return;
    }
    // Held to the end of the method, so that a RealQuantity written by the fill does not call
    // RealQuantityChanged().
    const auto guard = lineEntry().arithmetic()->handlers().detach({QStringLiteral("Quantity"), QStringLiteral("RealQuantity")});
    if (auto book = FillBookQuantity(bill().connection(), storeNo, bill().lines, bill().colorSizes); !book)
        frame::ShowErrorBox(book.error());
}

void TfrmCKCheck::RealQuantityChanged()
{
    // The recount may write these quantities itself; their handlers are off until the method ends.
    const auto guard = lineEntry().arithmetic()->handlers().detach({QStringLiteral("Quantity"), QStringLiteral("UnitQuantity")});
    if (Status st = RecountLine(bill().lines, bill().colorSizes); !st)
        frame::ShowErrorBox(st.error());
}

void TfrmCKCheck::MergeRepeatedGoods()
{
    db::DataSet &lines = bill().lines;
    // A line posted during a merge comes back here through afterPost, and m_merging stops it from
    // asking again. A read-only grid or no current line leaves nothing to merge.
    if (m_merging || dbgDetail()->isReadOnly() || lines.currentRow() < 0)
        return;
    const int row = lines.currentRow();
    const int earlier = EarlierLineOfGoods(bill(), row);
    if (earlier < 0)
        return;
    m_merging = true;
    // Shows the operator the earlier line while the question is open. The number of the posted
    // line was read before, as the current row now changes.
    lines.setCurrentRow(earlier);
    TfrmCKCheckOptions ask(this);
    ask.exec();
    // -1 becomes Cancel, 0 AddToEarlier and 1 Overwrite. A cancelled question goes to the merge
    // rules too, which get both line numbers.
    const RepeatedCount choice = ask.intResult() < 0   ? RepeatedCount::Cancel
                                 : ask.intResult() == 0 ? RepeatedCount::AddToEarlier
                                                        : RepeatedCount::Overwrite;
    if (Status st = MergeRepeatedCount(bill(), row, earlier, choice); !st)
        frame::ShowErrorBox(st.error());
    // Cleared on success and failure alike; left set, it would stop every later merge in this
    // window.
    m_merging = false;
}

bool TfrmCKCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgDetail()->view() && event->type() == QEvent::KeyPress) {
        const QString field = CurrentLineField(*this);
        const bool counted = field.compare(QStringLiteral("RealQuantity"), Qt::CaseInsensitive) == 0;
        const bool booked = field.compare(QStringLiteral("AccountQuantity"), Qt::CaseInsensitive) == 0;
        const db::DataSet &lines = bill().lines;
        // Other columns, and goods without colour and size, fall through to the base window's
        // filter.
        if ((counted || booked) && lines.currentRow() >= 0 && lines.value(QStringLiteral("CSOptions")).toInt() > 0) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // RealQuantity opens the matrix for counting, AccountQuantity only for viewing.
                // Returning true keeps Enter from the grid.
                OpenCountMatrix(*this, field, counted);
                return true;
            }
            // F2 and printable keys are what would start a cell editor. "7" is refused with a
            // hint, while an arrow key has no printable text and still moves the cell.
            const bool typing = key->key() == Qt::Key_F2 || (!key->text().isEmpty() && key->text().at(0).isPrint());
            if (counted && typing) {
                frame::ShowHintBox(QString::fromLatin1(bills::MatrixQuantityText));
                return true;
            }
        }
    }
    return TfrmRootOrderBill::eventFilter(watched, event);
}

void TfrmCKCheck::lineDoubleClicked()
{
    // The mouse counterpart of Enter; OpenCountMatrix() itself passes over goods without colour
    // and size.
    const QString field = CurrentLineField(*this);
    if (field.compare(QStringLiteral("AccountQuantity"), Qt::CaseInsensitive) == 0)
        OpenCountMatrix(*this, field, false);
    else if (field.compare(QStringLiteral("RealQuantity"), Qt::CaseInsensitive) == 0)
        OpenCountMatrix(*this, field, true);
}

} // namespace tvx::stock
