/*
 * Adds the header editors that stock bill windows have in common, in a fixed order. Only the
 * warehouse pickers vary: the caller passes one caption and reference for each, and an empty list
 * simply adds none before the department.
 */
#include "backoffice/stock/forms/StockBillEditors.h"

#include "backoffice/bills/forms/TfrmRootOrderBill.h"

namespace tvx::stock {

void AddStockBillEditors(frame::TfrmRootOrderBill &window,
                         const QList<std::pair<QString, bills::HeaderReference>> &warehouses)
{
    for (const auto &[caption, reference] : warehouses)
        window.addHeaderPicker(caption, reference);
    window.addHeaderPicker(QStringLiteral("Department"), bills::HeaderReference::Department);
    window.addHeaderPicker(QStringLiteral("Seller"), bills::HeaderReference::Handler);
    window.addHeaderEditor(QStringLiteral("Memo"), QStringLiteral("Memo"));
    window.addHeaderEditor(QStringLiteral("Auditor"), QStringLiteral("CheckMan"), true);
    window.addHeaderEditor(QStringLiteral("Audit Date"), QStringLiteral("CheckDate"), true);
}

} // namespace tvx::stock
