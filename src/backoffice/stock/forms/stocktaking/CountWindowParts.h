#pragma once

#include <QString>
#include <QStringList>

namespace tvx::frame {
class TfrmRootOrderBill;
}

namespace tvx::stock {

// What the stocktaking windows share: the header editors of a count, the colour/size matrix
// of a counted line, and the question before posting a count whose stock moved since.

// Warehouse (a picker, or shown only), department, seller, the count's times, memo and
// audit stamp.
void AddCountHeaderEditors(frame::TfrmRootOrderBill &window, bool storePicker, const QString &timeCaption);

// The field of the detail cell the operator double-clicked or pressed Enter on.
QString CurrentLineField(frame::TfrmRootOrderBill &window);

// Opens the matrix of the current line for `field` (AccountQuantity or RealQuantity) when its
// goods is kept by colour and size; `editable` lets the operator count in it.
void OpenCountMatrix(frame::TfrmRootOrderBill &window, const QString &field, bool editable);

// "The stock of ... has changed since ...": true to post the count anyway.
bool PostMovedStock(const QStringList &goodsNames);

} // namespace tvx::stock
