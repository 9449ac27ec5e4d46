/*
 * Builds the edit window for one warehouse: the constructor passes the master kind to the base
 * class, then ties each caption to a column of the record.
 */
#include "backoffice/masterdata/forms/parties/TfrmStoreEdit.h"

#include "backoffice/masterdata/forms/parties/PickBox.h"

namespace tvx::masterdata {

TfrmStoreEdit::TfrmStoreEdit(QWidget *parent) : TfrmMasterRecordEdit(MasterKind::Store, parent)
{
    setWindowTitle(QStringLiteral("Warehouse Edit"));
    FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), QStringLiteral("StoreCode"));
    f.text(QStringLiteral("Name"), QStringLiteral("StoreName"));
    f.text(QStringLiteral("Location"), QStringLiteral("Place"));
    f.amount(QStringLiteral("Acreage"), QStringLiteral("LAndHeight"));
    // The box shows the keeper's name; the lambda runs later, when the picker is used, and leaves
    // the choice to pickEmployee.
    addPicker(f.pick(QStringLiteral("Keeper"), QStringLiteral("EmployeeName")), [this] { pickEmployee(QString()); });
    f.flag(QStringLiteral("Not Used"), QStringLiteral("StopFlag"));
    f.memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
}

} // namespace tvx::masterdata
