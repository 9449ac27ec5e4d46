/*
 * Gives a finance bill window its header fields in one fixed order: pickers for account,
 * department and handler, then the memo and the two audit fields. The caller supplies the
 * account's caption.
 */
#include "backoffice/bills/forms/finance/FinanceBillEditors.h"

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

namespace tvx::bills {

void AddFinanceBillEditors(frame::TfrmRootOrderBill &window, const QString &accountCaption)
{
    window.addHeaderPicker(accountCaption, HeaderReference::Account);
    window.addHeaderPicker(QStringLiteral("Department"), HeaderReference::Department);
    window.addHeaderPicker(QStringLiteral("Seller"), HeaderReference::Handler);
    window.addHeaderEditor(QStringLiteral("Memo"), QStringLiteral("Memo"));
    window.addHeaderEditor(QStringLiteral("Auditor"), QStringLiteral("CheckMan"), true);
    window.addHeaderEditor(QStringLiteral("Audit Date"), QStringLiteral("CheckDate"), true);
}

} // namespace tvx::bills
