#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "shared/routines/SqlCondition.h"

#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {
struct LoginContext;
}

namespace tvx::masterdata {

// The lookup half of the lookup-or-pick routines: the text an operator typed into a party,
// warehouse, goods or account field is looked up exactly in one column; only when nothing
// matches does the caller open the member's pick dialog with the member's condition.
// Shop, Cashier and Card are the front desk's: shops, cashiers and member cards in use.
enum class LookupKind { Employee, Counterman, Supplier, Client, Expense, RePay, Store, Shop, Cashier, Card, Goods };

// Table and key of the member (the pick dialog answers with a key of this column).
QString LookupTable(LookupKind kind);
QString LookupKeyField(LookupKind kind);

// False for the members that skip the lookup of an empty value and go straight to the pick
// dialog (suppliers and warehouses).
bool LooksUpEmptyValue(LookupKind kind);

// The condition of the lookup and of the pick dialog (its WhereSelect): the caller's fixed
// condition (" 1=1 " when empty), the member's filter of active rows (stopped rows are never
// found or offered) and, for clients, the operator's client visibility, each in parentheses and
// joined by And. The member's table is named a. `where` is written by the calling code, never
// typed by the operator; its values travel as parameters.
Result<frame::SqlCondition> LookupCondition(db::Connection &connection, const frame::LoginContext &login,
                                            LookupKind kind, const frame::SqlCondition &where = {});

// The rows of the member whose `field` equals `value` (a parameter; texts compare without
// regard to letter case) under LookupCondition, all columns, in key order; the first row is
// current. Empty when nothing matches, and without a query for an empty value of a member that
// does not look it up. The client visibility is login.ClientRightWhere, or is worked out for
// the logged-in operator when the login did not set it.
Result<db::DataSet> LookupRows(db::Connection &connection, const frame::LoginContext &login, LookupKind kind,
                               const QString &field, const QString &value, const frame::SqlCondition &where = {});

Result<db::DataSet> LookupEmployee(db::Connection &connection, const QString &field, const QString &value,
                                   const frame::SqlCondition &where = {});
Result<db::DataSet> LookupCounterman(db::Connection &connection, const QString &field, const QString &value,
                                     const frame::SqlCondition &where = {});
Result<db::DataSet> LookupSupplier(db::Connection &connection, const QString &field, const QString &value,
                                   const frame::SqlCondition &where = {});
Result<db::DataSet> LookupClient(db::Connection &connection, const frame::LoginContext &login, const QString &field,
                                 const QString &value, const frame::SqlCondition &where = {});
Result<db::DataSet> LookupExpense(db::Connection &connection, const QString &field, const QString &value,
                                  const frame::SqlCondition &where = {});
Result<db::DataSet> LookupRePay(db::Connection &connection, const QString &field, const QString &value,
                                const frame::SqlCondition &where = {});
Result<db::DataSet> LookupStore(db::Connection &connection, const QString &field, const QString &value,
                                const frame::SqlCondition &where = {});
Result<db::DataSet> LookupGoods(db::Connection &connection, const QString &field, const QString &value,
                                const frame::SqlCondition &where = {});

// The row the pick dialog answered with: all columns of the member's row with that key; empty
// (with the columns) when the key is empty because the operator cancelled.
Result<db::DataSet> ReadPickedRow(db::Connection &connection, LookupKind kind, const QString &key);

} // namespace tvx::masterdata
