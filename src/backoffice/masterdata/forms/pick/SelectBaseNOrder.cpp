/*
 * Finds a master record from what the user typed, or lets them pick one. LookupOrPick looks the
 * value up first, opens the kind's registered dialog only if nothing matches, and then reads the
 * picked row by its key. The named Select functions merely fix the kind. Departments take another
 * path, because they are picked from a type tree rather than a list dialog.
 */
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"

#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/data/TfrmSelect.h"
#include "backoffice/frame/forms/types/PickTypeNode.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/pick/PickDialogs.h"
#include "platform/db/Connection.h"

namespace tvx::masterdata {

namespace {

Result<bool> failed(const QString &error) { return Result<bool>::failure(error); }

const QString NoConnection = QStringLiteral("There is no connection to the account book.");

} // namespace

// The result has three outcomes: a failure, true with the row in dataSet, or false when nothing
// was chosen. Callers have to test for failure before they read the flag.
Result<bool> LookupOrPick(LookupKind kind, const QString &field, const QString &value, const QString &where,
                          db::DataSet &dataSet, QWidget *owner)
{
    if (!frame::DMFM().hasConnection())
        return failed(NoConnection);
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    const frame::LoginContext &login = frame::context();
    // The caller's condition applies to both the lookup and the dialog, so the dialog can't offer
    // rows that the lookup was told to leave out.
    const frame::SqlCondition fixed{where, {}};

    Result<db::DataSet> found = LookupRows(connection, login, kind, field, value, fixed);
    if (!found)
        return failed(found.error());
    // Any match ends the routine without a dialog. With several matches all rows are handed over
    // and the first is made current.
    if (!found->isEmpty()) {
        dataSet = std::move(*found);
        dataSet.first();
        return true;
    }

    const Result<frame::SqlCondition> condition = LookupCondition(connection, login, kind, fixed);
    if (!condition)
        return failed(condition.error());
    const std::unique_ptr<frame::TfrmSelect> dialog = PickDialogs::instance().create(kind, owner);
    // Reached only when the lookup found nothing, so a kind without a dialog still works for
    // values that match.
    if (!dialog)
        return failed(QLatin1String(frame::NotAvailableText));
    // The typed value goes into both boxes, as it may be part of a code or of a name.
    dialog->setCodeFieldValue(value);
    dialog->setNameFieldValue(value);
    // Only the condition's text is handed over here, not its params.
    dialog->setWhereSelect(condition->text);
    dialog->exec();
    // Closing the window without choosing, or choosing a row without a key, counts as no choice.
    const bool chosen = dialog->SelectFlag() && !dialog->RKeyValue().isEmpty();

    // This also runs without a choice, with an empty key, so dataSet is replaced in that case too
    // and doesn't keep the caller's former rows.
    Result<db::DataSet> picked = ReadPickedRow(connection, kind, chosen ? dialog->RKeyValue() : QString());
    if (!picked)
        return failed(picked.error());
    dataSet = std::move(*picked);
    dataSet.first();
    // The second test covers a picked key for which no row was read.
    return chosen && !dataSet.isEmpty();
}

Result<bool> SelectEmployee(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                            QWidget *owner)
{
    return LookupOrPick(LookupKind::Employee, field, value, where, dataSet, owner);
}

// Differs from SelectEmployee only in the kind, which selects the rows and the dialog.
Result<bool> SelectCounterman(const QString &field, const QString &value, const QString &where,
                              db::DataSet &dataSet, QWidget *owner)
{
    return LookupOrPick(LookupKind::Counterman, field, value, where, dataSet, owner);
}

Result<bool> SelectSupplier(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                            QWidget *owner)
{
    return LookupOrPick(LookupKind::Supplier, field, value, where, dataSet, owner);
}

Result<bool> SelectClient(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                          QWidget *owner)
{
    return LookupOrPick(LookupKind::Client, field, value, where, dataSet, owner);
}

Result<bool> SelectStore(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                         QWidget *owner)
{
    return LookupOrPick(LookupKind::Store, field, value, where, dataSet, owner);
}

Result<bool> SelectExpense(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                           QWidget *owner)
{
    return LookupOrPick(LookupKind::Expense, field, value, where, dataSet, owner);
}

Result<bool> SelectRePay(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                         QWidget *owner)
{
    return LookupOrPick(LookupKind::RePay, field, value, where, dataSet, owner);
}

// Uses the kind Shop, despite the different name.
Result<bool> SelectQTShop(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                          QWidget *owner)
{
    return LookupOrPick(LookupKind::Shop, field, value, where, dataSet, owner);
}

Result<bool> SelectCashier(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                           QWidget *owner)
{
    return LookupOrPick(LookupKind::Cashier, field, value, where, dataSet, owner);
}

Result<bool> SelectCards(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                         QWidget *owner)
{
    return LookupOrPick(LookupKind::Card, field, value, where, dataSet, owner);
}

// Unlike LookupOrPick this returns no flag: success also covers a closed tree, and dataSet is then
// left untouched. A caller that must tell the two apart has to pass in an empty dataSet.
Status SelectDepartment(db::DataSet &dataSet, QWidget *owner)
{
    if (!frame::DMFM().hasConnection())
        return Status::failure(NoConnection);
    const QString picked = frame::PickTypeNode(QStringLiteral("TfrmDepartMent"), owner).no;
    if (picked.isEmpty())
        return {};
    // The tree returns just the number, so the full row is read here, with the number bound as a
    // parameter.
    Result<db::DataSet> row = frame::DMFM().PADOConnetion1().query(
        QStringLiteral("SELECT * FROM JBDepartMent WHERE DepartmentNo = :DepartmentNo"),
        {{QStringLiteral("DepartmentNo"), picked}});
    if (!row)
        return Status::failure(row.error());
    dataSet = std::move(*row);
    dataSet.first();
    return {};
}

} // namespace tvx::masterdata
