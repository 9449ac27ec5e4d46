/*
 * Binds the type tree window to the supplier type table and gives it a node editor that differs
 * from the base editor in its window title alone.
 */
#include "backoffice/frame/forms/types/TfrmSupplierType.h"

#include "backoffice/frame/forms/types/TfrmTypeEdit.h"

namespace tvx::frame {

class TfrmSupplierTypeEdit : public TfrmTypeEdit {
    Q_OBJECT

public:
    explicit TfrmSupplierTypeEdit(QWidget *parent) : TfrmTypeEdit(parent) { setWindowTitle(QStringLiteral("Supplier Type Edit")); }
};

TfrmSupplierType::TfrmSupplierType(QWidget *parent) : TfrmTypeBase(parent)
{
    setWindowTitle(QStringLiteral("Supplier Type "));
    setTreeTable(SupplierTypeTable());
    setTypeEdit(new TfrmSupplierTypeEdit(this));
}

} // namespace tvx::frame

#include "TfrmSupplierType.moc"
