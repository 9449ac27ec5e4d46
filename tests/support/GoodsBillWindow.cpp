#include "support/GoodsBillWindow.h"

#include "support/GoodsBillFixture.h"

namespace tvx::test {

TfrmTestGoodsBill::TfrmTestGoodsBill(QWidget *parent) : TfrmRootOrderBill(parent)
{
    setBillKind(goodsbill::Kind());
    addHeaderEditor(QStringLiteral("Supplier"), QStringLiteral("SupplierNo"));
    addHeaderEditor(QStringLiteral("Warehouse"), QStringLiteral("StoreNo"));
}

} // namespace tvx::test
