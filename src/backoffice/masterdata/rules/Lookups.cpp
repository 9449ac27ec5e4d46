/*
 * Finds master data rows by the value of one field. memberOf() maps a lookup kind to its table,
 * key column, filter and treatment of an empty value. LookupCondition() joins the caller's
 * condition with that filter and, for clients, with the rights of the login; LookupRows() puts the
 * result into its SELECT and adds the comparison with the value. The named lookups only choose the
 * kind, while ReadPickedRow() goes straight to the key and applies no filter.
 */
#include "backoffice/masterdata/rules/Lookups.h"

#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"

#include <QStringList>

namespace tvx::masterdata {

namespace {

// The prefix a is the alias LookupRows() gives the table, so a query using this filter must
// declare it. A null StopFlag counts as 0.
const QString ActiveRows = QStringLiteral("COALESCE(a.StopFlag, 0) = 0");
const QString ValueParameter = QStringLiteral("LookupValue");

struct Member {
    const char *table;
    const char *key;
    QString filter;       // empty: none
    // False makes LookupRows() answer an empty value with no rows and without a query.
    bool looksUpEmpty;
};

Member memberOf(LookupKind kind)
{
    switch (kind) {
    case LookupKind::Employee:
        return {"JBEmployee", "EmployeeNo", ActiveRows, true};
    case LookupKind::Counterman:
        return {"JBEmployee", "EmployeeNo", ActiveRows + QStringLiteral(" AND COALESCE(a.CountermanFlag, 0) = 1"), true};
    case LookupKind::Supplier:
        return {"JBSupplier", "SupplierNo", ActiveRows, false};
    case LookupKind::Client:
        return {"JBClient", "ClientNo", ActiveRows, true};
    case LookupKind::Expense:
        return {"JBExpense", "ExpenseNo", {}, true};
    case LookupKind::RePay:
        return {"JBAccountDetail", "AccSubjectNo", {}, true};
    case LookupKind::Store:
        return {"JBStore", "StoreNo", ActiveRows, false};
    case LookupKind::Shop:
        return {"QTShop", "ShopNo", {}, true};
    case LookupKind::Cashier:
        return {"QTCashier", "CashierNo", {}, true};
    case LookupKind::Card:
        return {"QTCards", "CardNo", ActiveRows, true};
    case LookupKind::Goods:
        // Goods takes the return after the switch, which also gives the function a result for a
        // value outside the listed kinds.
        break;
    }
    return {"JBGoods", "GoodsNo", ActiveRows, true};
}

// A condition already held by the login is used first; GetClientRightWhere() is asked only when
// that one is blank.
Result<QString> clientRightWhere(db::Connection &connection, const frame::LoginContext &login)
{
    if (!login.ClientRightWhere.trimmed().isEmpty())
        return login.ClientRightWhere;
    return frame::GetClientRightWhere(connection, login.CurrentUserNo, login.CurrentUserCode, false);
}

// AND binds tighter than OR, so without the parentheses a part such as "x OR y" followed by "AND
// z" would let rows matching x past z.
QString parenthesised(const QString &part)
{
    return QLatin1Char('(') + part.trimmed() + QLatin1Char(')');
}

} // namespace

QString LookupTable(LookupKind kind)
{
    return QLatin1String(memberOf(kind).table);
}

QString LookupKeyField(LookupKind kind)
{
    return QLatin1String(memberOf(kind).key);
}

bool LooksUpEmptyValue(LookupKind kind)
{
    return memberOf(kind).looksUpEmpty;
}

Result<frame::SqlCondition> LookupCondition(db::Connection &connection, const frame::LoginContext &login,
                                            LookupKind kind, const frame::SqlCondition &where)
{
    const Member member = memberOf(kind);
    // An empty condition becomes 1=1 so that the list starts with a valid part: for Expense the
    // whole text is then " (1=1) ".
    QStringList parts{parenthesised(where.isEmpty() ? QStringLiteral("1=1") : where.text)};
    if (!member.filter.isEmpty())
        parts << parenthesised(member.filter);
    if (kind == LookupKind::Client) {
        const auto rights = clientRightWhere(connection, login);
        if (!rights)
            return Result<frame::SqlCondition>::failure(rights.error());
        parts << parenthesised(*rights);
    }
    // The spaces at both ends matter: LookupRows() sets this text between WHERE and AND with none
    // of its own. The parameters are those of the caller's condition alone.
    return frame::SqlCondition{QLatin1Char(' ') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(' '), where.params};
}

Result<db::DataSet> LookupRows(db::Connection &connection, const frame::LoginContext &login, LookupKind kind,
                               const QString &field, const QString &value, const frame::SqlCondition &where)
{
    // A field name can not be bound and becomes part of the SQL text, so it must be a plain
    // identifier. The test precedes the empty-value shortcut, so a bad name fails for every kind.
    if (!db::isValidIdentifier(field))
        return Result<db::DataSet>::failure(QStringLiteral("%1 is not a valid field name.").arg(field));
    // This name is bound to the lookup value below, and one parameter can not carry two values.
    if (where.params.contains(ValueParameter))
        return Result<db::DataSet>::failure(QStringLiteral("The condition may not use the parameter :%1.").arg(ValueParameter));
    if (value.isEmpty() && !LooksUpEmptyValue(kind))
        return db::DataSet();
    const auto condition = LookupCondition(connection, login, kind, where);
    if (!condition)
        return Result<db::DataSet>::failure(condition.error());
    const Member member = memberOf(kind);
    db::Params params = condition->params;
    params.set(ValueParameter, value);
    // All five texts go into one arg() call, so a %1 inside the caller's condition, as in LIKE
    // '%1', is not taken for a placeholder.
    return connection.query(QStringLiteral("SELECT a.* FROM %1 a WHERE%2AND a.%3 = :%4 ORDER BY a.%5")
                                .arg(QLatin1String(member.table), condition->text, field, ValueParameter,
                                     QLatin1String(member.key)),
                            params);
}

// An empty login is enough here because LookupCondition() reads the login only for clients.
Result<db::DataSet> LookupEmployee(db::Connection &connection, const QString &field, const QString &value,
                                   const frame::SqlCondition &where)
{
    return LookupRows(connection, frame::LoginContext{}, LookupKind::Employee, field, value, where);
}

Result<db::DataSet> LookupCounterman(db::Connection &connection, const QString &field, const QString &value,
                                     const frame::SqlCondition &where)
{
    return LookupRows(connection, frame::LoginContext{}, LookupKind::Counterman, field, value, where);
}

Result<db::DataSet> LookupSupplier(db::Connection &connection, const QString &field, const QString &value,
                                   const frame::SqlCondition &where)
{
    return LookupRows(connection, frame::LoginContext{}, LookupKind::Supplier, field, value, where);
}

Result<db::DataSet> LookupClient(db::Connection &connection, const frame::LoginContext &login, const QString &field,
                                 const QString &value, const frame::SqlCondition &where)
{
    return LookupRows(connection, login, LookupKind::Client, field, value, where);
}

Result<db::DataSet> LookupExpense(db::Connection &connection, const QString &field, const QString &value,
                                  const frame::SqlCondition &where)
{
    return LookupRows(connection, frame::LoginContext{}, LookupKind::Expense, field, value, where);
}

Result<db::DataSet> LookupRePay(db::Connection &connection, const QString &field, const QString &value,
                                const frame::SqlCondition &where)
{
    return LookupRows(connection, frame::LoginContext{}, LookupKind::RePay, field, value, where);
}

Result<db::DataSet> LookupStore(db::Connection &connection, const QString &field, const QString &value,
                                const frame::SqlCondition &where)
{
    return LookupRows(connection, frame::LoginContext{}, LookupKind::Store, field, value, where);
}

Result<db::DataSet> LookupGoods(db::Connection &connection, const QString &field, const QString &value,
                                const frame::SqlCondition &where)
{
    return LookupRows(connection, frame::LoginContext{}, LookupKind::Goods, field, value, where);
}

// Neither StopFlag nor client rights are tested, so a row is read by its key even when it is
// stopped and LookupRows() would leave it out.
Result<db::DataSet> ReadPickedRow(db::Connection &connection, LookupKind kind, const QString &key)
{
    const Member member = memberOf(kind);
    return connection.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = :Key").arg(QLatin1String(member.table),
                                                                                   QLatin1String(member.key)),
                            {{QStringLiteral("Key"), key}});
}

} // namespace tvx::masterdata
