#include "backoffice/masterdata/forms/parties/TfrmStoreEdit.h"

#include "backoffice/frame/routines/MessageBoxes.h"
#include "backoffice/masterdata/forms/parties/PickBox.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"

namespace tvx::masterdata {

TfrmStoreEdit::TfrmStoreEdit(QWidget *parent) : TfrmMasterRecordEdit(MasterKind::Store, parent)
{
    setWindowTitle(QStringLiteral("Warehouse Edit"));
    FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), QStringLiteral("StoreCode"));
    f.text(QStringLiteral("Name"), QStringLiteral("StoreName"));
    f.text(QStringLiteral("Location"), QStringLiteral("Place"));
    f.amount(QStringLiteral("Acreage"), QStringLiteral("LAndHeight"));
    addPicker(f.pick(QStringLiteral("Keeper"), QStringLiteral("EmployeeName")), [this] { pickKeeper(); });
    f.flag(QStringLiteral("Not Used"), QStringLiteral("StopFlag"));
    f.memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
}

void TfrmStoreEdit::pickKeeper()
{
    db::DataSet employee;
    const Result<bool> chosen = SelectEmployee(QStringLiteral("EmployeeName"), QString(), QString(), employee, this);
    if (!chosen) {
        frame::ShowErrorBox(chosen.error());
        return;
    }
    if (!*chosen)
        return;
    setRecordValue(QStringLiteral("EmployeeNo"), employee.value(QStringLiteral("EmployeeNo")));
    setRecordValue(QStringLiteral("EmployeeName"), employee.value(QStringLiteral("EmployeeName")));
}

} // namespace tvx::masterdata
