/*
 * Fills PosState from the settings file and from the database. InitShopInfo loads shift, options,
 * shop, warehouse and bar code lengths in either work mode. InitShopSysSet then lays the central
 * book's options over those and writes them back to the file, so it must run second; run first,
 * its changes to the options would be overwritten.
 */
#include "pos/rules/startup/ShopInfo.h"

#include "platform/db/Connection.h"
#include "pos/rules/PosConnections.h"
#include "pos/rules/PosSettings.h"
#include "pos/rules/StoreRoutines.h"

#include <QLocale>

namespace tvx::pos {

namespace {

// Text of a column as the settings file keeps it; a number without a needless ".0".
QString iniText(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Fifteen significant digits hide binary rounding: 100.0 becomes "100" and 0.1 + 0.2 becomes
    // "0.3". The C locale keeps the point as decimal sign whatever the machine's language.
    if (value.typeId() == QMetaType::Double)
        return QLocale::c().toString(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace

Status InitShopInfo(PosConnections &stores, const QString &iniFile, PosState &state, QStringList &notices)
{
    const auto shift = ReadShiftSettings(iniFile);
    if (!shift)
        return Status::failure(shift.error());
    const auto options = ReadPosOptions(iniFile);
    if (!options)
        return Status::failure(options.error());
    // Handed over before the queries, so the caller has the notices even when a later step fails.
    notices << shift->notices << options->notices;
    const ShiftSettings &s = shift->values;
    state.options = options->values;
    state.shift.currentShiftNo = s.onOverOrderNo;
    state.shift.shiftOver = !s.shiftOpen;
    state.shift.operatorNo = s.onOperatorNo;
    if (s.onDate) {
        state.shift.onDate = *s.onDate;
    } else {
        // Without a stored shift date the shift takes the present server time; failing to get it
        // fails the whole call.
        const auto now = GetPosServerTime(stores);
        if (!now)
            return Status::failure(now.error());
        state.shift.onDate = *now;
    }

    db::Connection &work = stores.work();
    // Emptied first, so a shop or warehouse number without a row leaves empty fields instead of
    // those of an earlier call. A missing row is no failure here.
    state.shop = {};
    const auto shop = work.query(QStringLiteral("SELECT ShopNo, ShopCode, ShopName FROM QTShop WHERE ShopNo = :ShopNo"),
                                 {{QStringLiteral("ShopNo"), s.shopNo}});
    if (!shop)
        return Status::failure(shop.error());
    if (!shop->isEmpty()) {
        state.shop.shopNo = shop->value(0, QStringLiteral("ShopNo")).toString();
        state.shop.shopCode = shop->value(0, QStringLiteral("ShopCode")).toString();
        state.shop.shopName = shop->value(0, QStringLiteral("ShopName")).toString();
    }
    const auto store = work.query(QStringLiteral("SELECT StoreNo, StoreName FROM JBStore WHERE StoreNo = :StoreNo"),
                                  {{QStringLiteral("StoreNo"), s.storeNo}});
    if (!store)
        return Status::failure(store.error());
    if (!store->isEmpty()) {
        state.shop.storeNo = store->value(0, QStringLiteral("StoreNo")).toString();
        state.shop.storeName = store->value(0, QStringLiteral("StoreName")).toString();
    }
    const auto organ = work.query(QStringLiteral("SELECT FirstLen, LastLen FROM JBOrgan LIMIT 1"));
    if (!organ)
        return Status::failure(organ.error());
    // With no organisation row the two lengths keep the values the state already had.
    if (!organ->isEmpty()) {
        state.barCodeFirstLen = organ->value(0, QStringLiteral("FirstLen")).toInt();
        state.barCodeLastLen = organ->value(0, QStringLiteral("LastLen")).toInt();
    }
    return {};
}

Status InitShopSysSet(PosConnections &stores, const QString &iniFile, PosState &state)
{
    if (!stores.linked())
        return {};
    // One row is enough: the lowest SysSetNo decides. An empty table leaves the state and the file
    // untouched.
    const auto rows = stores.work().query(QStringLiteral("SELECT * FROM QTSysSet ORDER BY SysSetNo LIMIT 1"));
    if (!rows)
        return Status::failure(rows.error());
    if (rows->isEmpty())
        return {};
    const auto value = [&](const char *column) { return rows->value(0, QString::fromLatin1(column)); };
    // A null column leaves the option as InitShopInfo read it from the file.
    if (!value("AmountPoint").isNull())
        state.options.amountPoint = value("AmountPoint").toInt();
    // Zero counts as not set, like null: with 10 in the state and 0 in the row, the state keeps
    // 10.
    if (!value("PerJFAmount").isNull() && value("PerJFAmount").toDouble() != 0)
        state.options.perJFAmount = value("PerJFAmount").toDouble();
    if (!value("BackDays").isNull())
        state.options.backDays = value("BackDays").toInt();
    // Not guarded as the options above are: a null converts to 0 and turns vouchers off.
    state.options.useVoucher = value("Voucher").toInt() == 1;

    QList<std::pair<QString, QString>> fillWhenEmpty;
    for (const char *column : {"Header", "HeaderExplain", "Footer", "FooterExplain"})
        fillWhenEmpty.append({QString::fromLatin1(column), iniText(value(column))});
    QList<std::pair<QString, QString>> always;
    for (const char *column : {"PrintContent", "PrintDiscount", "PrintCardNo", "PrintOrderNo", "PrintDisAmount",
                               "PrintPOSEmployee", "AmountPoint", "PerJFAmount", "SPNotDiscount", "VIPNotDiscount",
                               "BackDays", "Voucher"})
        always.append({QString::fromLatin1(column), iniText(value(column))});
    // The state has already changed by now; a failed write still comes back as the failure and so
    // ends start-up.
    return WriteSysSetOptions(iniFile, fillWhenEmpty, always);
}

} // namespace tvx::pos
