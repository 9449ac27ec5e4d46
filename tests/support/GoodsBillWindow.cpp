#include "support/GoodsBillWindow.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"

#include <QLineEdit>

namespace tvx::test {

TfrmTestGoodsBill::TfrmTestGoodsBill(QWidget *parent) : TfrmRootOrderBill(parent)
{
    setBillKind(goodsbill::Kind());
    setPickerTag(addHeaderEditor(QStringLiteral("Supplier"), QStringLiteral("SupplierNo")), SupplierPicker);
    setPickerTag(addHeaderEditor(QStringLiteral("Warehouse"), QStringLiteral("StoreNo")), StorePicker);
}

Status startGoodsBillTest(BookSession &book, const QString &rows)
{
    const QString reset = goodsbill::ResetScript();
    if (Status s = book.startTest(rows.isEmpty() ? reset : reset + u';' + rows); !s)
        return s;
    frame::context().DefaultStoreNo = goodsbill::Warehouse;
    return {};
}

void endGoodsBillTest(BookSession &book)
{
    frame::context().DefaultStoreNo.clear();
    book.endTest();
}

} // namespace tvx::test
