/*
 * Holds the pieces the stocktaking windows have in common, as free functions that work on the
 * window passed in and keep nothing between calls. A window builds its header once with the first;
 * on a double-click or a key press it asks for the current field and passes that name on to open
 * the matrix. The last function is handed to the posting rules as a callback.
 */
#include "backoffice/stock/forms/stocktaking/CountWindowParts.h"

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/bills/forms/colorsize/ColorSizeLineEntry.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "shared/routines/MessageBoxes.h"

#include <QTableView>

namespace tvx::stock {

void AddCountHeaderEditors(frame::TfrmRootOrderBill &window, bool storePicker, const QString &timeCaption)
{
    if (storePicker)
        window.addHeaderPicker(QStringLiteral("Warehouse"), bills::HeaderReference::Store);
    else
        window.addHeaderEditor(QStringLiteral("Warehouse"), QStringLiteral("StoreName"), true);
    window.addHeaderPicker(QStringLiteral("Department"), bills::HeaderReference::Department);
    window.addHeaderPicker(QStringLiteral("Seller"), bills::HeaderReference::Handler);
    // An empty caption leaves both rows out; "Date" gives "Beginning Date" and "Ending Date".
    if (!timeCaption.isEmpty()) {
        window.addHeaderEditor(QStringLiteral("Beginning ") + timeCaption, QStringLiteral("BeginTime"), true);
        window.addHeaderEditor(QStringLiteral("Ending ") + timeCaption, QStringLiteral("EndTime"), true);
    }
    window.addHeaderEditor(QStringLiteral("Memo"), QStringLiteral("Memo"));
    window.addHeaderEditor(QStringLiteral("Auditor"), QStringLiteral("CheckMan"), true);
    window.addHeaderEditor(QStringLiteral("Audit Date"), QStringLiteral("CheckDate"), true);
}

QString CurrentLineField(frame::TfrmRootOrderBill &window)
{
    // The grid column is translated to a field index first, as the two need not be the same
    // number. A negative index gives an empty name, which matches none of the fields the callers
    // test for.
    const int index = window.dbgDetail()->model()->fieldIndex(window.dbgDetail()->view()->currentIndex().column());
    return index < 0 ? QString() : window.bill().lines.field(index).name;
}

void OpenCountMatrix(frame::TfrmRootOrderBill &window, const QString &field, bool editable)
{
    const db::DataSet &lines = window.bill().lines;
    // Without a current line, or with CSOptions at 0 or below, the call quietly does nothing, so
    // callers need not test first.
    if (lines.currentRow() < 0 || lines.value(QStringLiteral("CSOptions")).toInt() <= 0)
        return;
    // Even an editable call only passes on the window's own edit state; 0 is passed for a matrix
    // that is just looked at.
    window.colorSizes().ShowColorSizeForm(field, editable ? window.GetEditState() : 0);
}

bool PostMovedStock(const QStringList &goodsNames)
{
    return frame::AskYesNo(QStringLiteral("Hint"),
                           QStringLiteral("The stock of these goods has changed since their book quantity was taken:\r\n%1"
                                          "\r\n\r\nPost the counted differences anyway?")
                               .arg(goodsNames.join(QStringLiteral(", "))));
}

} // namespace tvx::stock
