/*
 * Builds the message texts for postings refused for lack of stock. Each function only puts a goods
 * name, and in one case the stock quantity, into a fixed text; whether to refuse is decided by the
 * caller.
 */
#include "backoffice/posting/StockRefusal.h"

#include <QLocale>

namespace tvx::posting {

namespace {
const QString Quote = QStringLiteral("\"");
const QString Break = QStringLiteral("\r\n");
} // namespace

QString billStockRefusal(const QString &goodsName)
{
    // Two breaks in a row leave an empty line between the reason and the hint.
    return QStringLiteral("商品") + Quote + goodsName + Quote + QStringLiteral(" 的出库数量可能使库存变为负数！") + Break
        + Break + QStringLiteral("如果允许负库存，请在帐套参数中设置。");
}

QString lineStockRefusal(const QString &goodsName, double stockQuantity)
{
    // The C locale with the shortest form prints 12.5 as 12.5 and 3 as 3, whatever the user's
    // regional settings.
    return QStringLiteral("Goods:") + Quote + goodsName + Quote
        + QStringLiteral(" out-warehouse quantity may make the quantity of stock minus! the goods of the quantity of "
                         "stock is:")
        + QLocale::c().toString(stockQuantity, 'f', QLocale::FloatingPointShortest) + Break + Break
        + QStringLiteral(" If minus stock is allowed, please set up in the account book parameter.。");
}

QString colorSizeStockRefusal(const QString &goodsName)
{
    return QStringLiteral("Goods:") + Quote + goodsName + Quote
        + QStringLiteral(" out-warehouse quantity may make the quantity of stock minus! ") + Break + Break
        + QStringLiteral("If minus stock is allowed, please set up in the account book parameter.");
}

} // namespace tvx::posting
