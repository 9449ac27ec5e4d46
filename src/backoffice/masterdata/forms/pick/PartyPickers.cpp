/*
 * Connects the party pick windows to two registries. The first maps a lookup kind to a factory for
 * its dialog, the second maps a condition's value kind to a picker. The pickers go through
 * LookupOrPick, which asks the first registry for the dialog when it needs one, so a kind has to
 * be in both to offer a choice in the condition dialog.
 */
#include "backoffice/masterdata/forms/pick/PartyPickers.h"

#include "backoffice/masterdata/forms/pick/LookupConditionPicker.h"
#include "backoffice/masterdata/forms/pick/PickDialogs.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectClient.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectEmployee.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectStore.h"
#include "backoffice/masterdata/forms/pick/TfrmSelectSupplier.h"

namespace tvx::masterdata {

namespace {

// Value kinds of the query-condition dialog.
constexpr int ClientValue = 11;
// These numbers are the keys under which the pickers are registered below.
constexpr int SupplierValue = 12;
constexpr int StoreValue = 13;
constexpr int SalesmanValue = 14;
constexpr int EmployeeValue = 15;

// T must derive from frame::TfrmSelect and be constructible from its owner. The raw pointer is
// taken over by PickDialogs::create.
template <typename T>
PickDialogs::Factory dialog()
{
    return [](QWidget *owner) { return new T(owner); };
}

} // namespace

void registerPartyPickers()
{
    PickDialogs &dialogs = PickDialogs::instance();
    dialogs.set(LookupKind::Employee, dialog<TfrmSelectEmployee>());
    // Salesmen share the employees' dialog; the kind passed to LookupOrPick is what can narrow the
    // rows.
    dialogs.set(LookupKind::Counterman, dialog<TfrmSelectEmployee>());
    dialogs.set(LookupKind::Supplier, dialog<TfrmSelectSupplier>());
    dialogs.set(LookupKind::Client, dialog<TfrmSelectClient>());
    dialogs.set(LookupKind::Store, dialog<TfrmSelectStore>());

    const QString employeeCode = QStringLiteral("EmployeeCode");
    const QString employeeNo = QStringLiteral("EmployeeNo");
    const QString employeeName = QStringLiteral("EmployeeName");
    frame::ConditionPickers &pickers = frame::ConditionPickers::instance();
    pickers.set(ClientValue, LookupConditionPicker(LookupKind::Client, QStringLiteral("ClientCode"),
                                                   QStringLiteral("ClientNo"), QStringLiteral("ClientName")));
    // The columns are code, key and text in that order: the condition compares SupplierNo while
    // the box shows SupplierName.
    pickers.set(SupplierValue, LookupConditionPicker(LookupKind::Supplier, QStringLiteral("SupplierCode"),
                                                     QStringLiteral("SupplierNo"), QStringLiteral("SupplierName")));
    pickers.set(StoreValue, LookupConditionPicker(LookupKind::Store, QStringLiteral("StoreCode"),
                                                  QStringLiteral("StoreNo"), QStringLiteral("StoreName")));
    pickers.set(SalesmanValue, LookupConditionPicker(LookupKind::Counterman, employeeCode, employeeNo, employeeName));
    pickers.set(EmployeeValue, LookupConditionPicker(LookupKind::Employee, employeeCode, employeeNo, employeeName));
}

} // namespace tvx::masterdata
