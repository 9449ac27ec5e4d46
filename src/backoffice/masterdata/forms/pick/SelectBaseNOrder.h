#pragma once

#include "backoffice/masterdata/rules/Lookups.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>

class QWidget;

namespace tvx::masterdata {

// The lookup-or-pick routines: the text an operator typed into a party, warehouse or account
// field is looked up exactly in `field` of the member's table; when rows match, `dataSet`
// holds all of them (all columns, the first current) and no dialog is shown. Otherwise the
// member's pick dialog opens, listing the active rows whose code or name contains the text
// (every active row for an empty text), and `dataSet` holds the chosen row.
//
// `where` is a condition written by the calling code (for example "CountermanFlag=1"; the
// member's table is named a), never operator input; empty means none. Stopped rows are never
// found or offered, and clients only as far as the operator may see them.
//
// The answer is true when `dataSet` holds the found or chosen row(s), false when nothing
// matched and the operator closed the dialog without choosing (`dataSet` then holds the
// table's columns and no row). A database error, a field the table lacks, or a member
// whose pick dialog is not available yet gives a failure. Nothing is written.
Result<bool> LookupOrPick(LookupKind kind, const QString &field, const QString &value, const QString &where,
                          db::DataSet &dataSet, QWidget *owner = nullptr);

Result<bool> SelectEmployee(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                            QWidget *owner = nullptr);
// Salesmen only (CountermanFlag 1).
Result<bool> SelectCounterman(const QString &field, const QString &value, const QString &where,
                              db::DataSet &dataSet, QWidget *owner = nullptr);
// An empty value opens the dialog at once.
Result<bool> SelectSupplier(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                            QWidget *owner = nullptr);
Result<bool> SelectClient(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                          QWidget *owner = nullptr);
// An empty value opens the dialog at once.
Result<bool> SelectStore(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                         QWidget *owner = nullptr);
Result<bool> SelectExpense(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                           QWidget *owner = nullptr);
// Settlement accounts.
Result<bool> SelectRePay(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                         QWidget *owner = nullptr);
// The front desk's shops, cashiers and member cards (stopped cards are never offered); their
// pick dialogs come with the front-desk windows.
Result<bool> SelectQTShop(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                          QWidget *owner = nullptr);
Result<bool> SelectCashier(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                           QWidget *owner = nullptr);
Result<bool> SelectCards(const QString &field, const QString &value, const QString &where, db::DataSet &dataSet,
                         QWidget *owner = nullptr);

// The department tree as a picker: when the operator picks a department, `dataSet` holds its
// JBDepartMent row; otherwise `dataSet` is left as it was.
Status SelectDepartment(db::DataSet &dataSet, QWidget *owner = nullptr);

} // namespace tvx::masterdata
