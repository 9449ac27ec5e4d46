/*
 * Binds a terminal to a shop of the central book. The steps run from the list of free shops,
 * through the details and question for the chosen one, to BindShop, which marks the shop as taken
 * and writes it to the settings file. IsShopBound is the later test whether that binding still
 * holds.
 */
#include "pos/rules/shop/ShopBinding.h"

#include "platform/db/Connection.h"
#include "pos/rules/PosConnections.h"
#include "shared/routines/RowWriting.h"

namespace tvx::pos {

Result<bool> IsShopBound(PosConnections &stores, const ShiftSettings &settings)
{
    if (!settings.shopBound())
        return false;
    // Off-net the central book cannot be asked, so the settings alone decide.
    if (!stores.linked())
        return true;
    return frame::RecordExists(*stores.central(), QStringLiteral("QTShop"), QStringLiteral("ShopNo"), settings.shopNo);
}

Result<db::DataSet> FreeShops(db::Connection &central)
{
    // COALESCE lets a shop whose IsRegist is null count as free, just like one with 0.
    return central.query(
        QStringLiteral("SELECT ShopNo, ShopName FROM QTShop WHERE COALESCE(IsRegist, 0) = 0 ORDER BY ShopCode"));
}

Result<std::optional<ShopChoice>> ReadShopChoice(db::Connection &central, const QString &shopNo)
{
    using R = Result<std::optional<ShopChoice>>;
    // The left join keeps a shop whose warehouse has no JBStore row; its storeName is then empty.
    const auto rows = central.query(
        QStringLiteral("SELECT a.ShopNo, a.StoreNo, a.ShopCode, a.ShopName, b.StoreCode, b.StoreName FROM QTShop a "
                       "LEFT JOIN JBStore b ON a.StoreNo = b.StoreNo WHERE a.ShopNo = :ShopNo"),
        {{QStringLiteral("ShopNo"), shopNo}});
    if (!rows)
        return R::failure(rows.error());
    if (rows->isEmpty())
        return std::optional<ShopChoice>();
    const auto text = [&](const char *field) { return rows->value(0, QString::fromLatin1(field)).toString(); };
    return std::optional<ShopChoice>(
        ShopChoice{text("ShopNo"), text("StoreNo"), text("ShopCode"), text("ShopName"), text("StoreName")});
}

QString ConfirmShopText(const ShopChoice &shop)
{
    // Shop "North" with warehouse "Main" gives "You are choosing the shop[North], it's warehouse
    // is[Main]", a carriage return, and then the question.
    return QStringLiteral("You are choosing the shop[") + shop.shopName + QStringLiteral("],") +
           QStringLiteral(" it's warehouse is[") + shop.storeName + QStringLiteral("]") + QLatin1Char('\r') +
           QStringLiteral(" Do you confirm it?");
}

Result<bool> BindShop(db::Connection &central, const QString &iniFile, const ShopChoice &shop)
{
    db::Transaction transaction(central);
    if (!transaction.started())
        return Result<bool>::failure(transaction.beginStatus().error());
    // The condition on IsRegist is repeated here because another terminal may have taken the shop
    // since the list was read. Of two terminals choosing the same one, the later changes 0 rows
    // and gets false, which is a refusal and not a failure.
    const auto taken = central.execute(
        QStringLiteral("UPDATE QTShop SET IsRegist = 1 WHERE ShopNo = :ShopNo AND COALESCE(IsRegist, 0) = 0"),
        {{QStringLiteral("ShopNo"), shop.shopNo}});
    if (!taken)
        return Result<bool>::failure(taken.error());
    if (*taken == 0)
        return false;
    // The file is written while the mark is still uncommitted: if the write fails, the shop is not
    // left taken by a terminal that does not know it.
    if (Status st = WriteShopBinding(iniFile, shop.shopNo, shop.storeNo); !st)
        return Result<bool>::failure(st.error());
    if (Status st = transaction.commit(); !st)
        return Result<bool>::failure(st.error());
    return true;
}

} // namespace tvx::pos
