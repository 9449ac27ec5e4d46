#include "support/GoodsBillWindow.h"

#include "support/GoodsBillFixture.h"

#include <QLineEdit>

namespace tvx::test {

TfrmTestGoodsBill::TfrmTestGoodsBill(QWidget *parent) : TfrmRootOrderBill(parent)
{
    setBillKind(goodsbill::Kind());
    setPickerTag(addHeaderEditor(QStringLiteral("Supplier"), QStringLiteral("SupplierNo")), SupplierPicker);
    setPickerTag(addHeaderEditor(QStringLiteral("Warehouse"), QStringLiteral("StoreNo")), StorePicker);
}

} // namespace tvx::test
