#include "backoffice/bills/forms/finance/FinanceBillEditors.h"

#include "backoffice/bills/forms/TfrmRootOrder.h"

namespace tvx::bills {

void AddFinanceBillEditors(frame::TfrmRootOrder &window, const QString &accountCaption)
{
    window.addHeaderEditor(accountCaption, QStringLiteral("RePayType"));
    window.addHeaderEditor(QStringLiteral("Department"), QStringLiteral("DepartmentNo"));
    window.addHeaderEditor(QStringLiteral("Seller"), QStringLiteral("EmployeeNo"));
    window.addHeaderEditor(QStringLiteral("Memo"), QStringLiteral("Memo"));
    window.addHeaderEditor(QStringLiteral("Auditor"), QStringLiteral("CheckMan"), true);
    window.addHeaderEditor(QStringLiteral("Audit Date"), QStringLiteral("CheckDate"), true);
}

} // namespace tvx::bills
