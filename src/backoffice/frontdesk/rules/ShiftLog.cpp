/*
 * Builds the query of the cashier log in two halves: a SELECT with a slot for its condition, and
 * the condition itself with its parameters. The condition names its fields by the aliases a, b and
 * c of that SELECT, so the two must change together.
 */
#include "backoffice/frontdesk/rules/ShiftLog.h"

#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "platform/db/Dialect.h"

namespace tvx::frontdesk {

QString ShiftLogSql()
{
    // The left joins keep a shift whose shop or cashier has no record; a search by that name drops
    // it, as a null name matches no pattern.
    return QStringLiteral("SELECT a.*, b.ShopName, c.CashierCode, c.CashierName FROM QTOnOverOrder a "
                          "LEFT JOIN QTShop b ON b.ShopNo = a.ShopNo LEFT JOIN QTCashier c ON c.CashierNo = a.CashierNo "
                          "WHERE (%s) ORDER BY a.OnTime");
}

frame::SqlCondition ShiftLogCondition(const ShiftLogSearch &search, const db::Dialect &dialect)
{
    // The neutral "1=1" keeps the condition valid when nothing is searched and lets each criterion
    // start with AND.
    frame::SqlCondition where{QStringLiteral("1=1"), {}};
    const auto days = [&](const QString &field, const QDate &from, const QDate &to, const QString &name) {
        if (!from.isValid() || !to.isValid())
            return;
        where.text += QStringLiteral(" AND %1 >= %2 AND %1 <= %3")
                          .arg(dialect.dayOf(field), dialect.dayOf(QLatin1Char(':') + name + QLatin1String("From")),
                               dialect.dayOf(QLatin1Char(':') + name + QLatin1String("To")));
        where.params.set(name + QLatin1String("From"), from);
        where.params.set(name + QLatin1String("To"), to);
    };
    days(QStringLiteral("a.OnTime"), search.takeOverFrom, search.takeOverTo, QStringLiteral("TakeOver"));
    days(QStringLiteral("a.OverTime"), search.handOverFrom, search.handOverTo, QStringLiteral("HandOver"));
    const auto contains = [&](const QString &field, const QString &text, const QString &name) {
        if (text.isEmpty())
            return;
        where.text += QStringLiteral(" AND ") + dialect.likeInsensitive(field, QLatin1Char(':') + name);
        where.params.set(name, QLatin1Char('%') + frame::LikeLiteral(text) + QLatin1Char('%'));
    };
    contains(QStringLiteral("b.ShopName"), search.shopName, QStringLiteral("ShopName"));
    contains(QStringLiteral("c.CashierName"), search.cashierName, QStringLiteral("CashierName"));
    return where;
}

} // namespace tvx::frontdesk
