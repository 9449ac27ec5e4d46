/*
 * Proposes a unit price for goods bought from a supplier or sold to a client. Both public
 * functions run the same propose(), fed with a Side that names the columns, partner table and
 * last-price kind of their direction. The price type in PriceOptions selects the source: reference
 * price, last price, partner level or cost times a factor. PriceOptionsOf prepares the options,
 * but the factor is fetched from the account registry only when a cost-based proposal calls for
 * it.
 */
#include "backoffice/bills/rules/lines/PriceProposal.h"

#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/metadata/GoodsLookups.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Scale.h"

#include <cmath>

namespace tvx::bills {

namespace {

struct Side {
    bool purchase;
    QString referencePrice;
    QString partnerTable;
    QString partnerKey;
    frame::GoodsPriceKind lastPrice;
};

const Side Buying{true, QStringLiteral("BRefPrice"), QStringLiteral("JBSupplier"), QStringLiteral("SupplierNo"),
                  frame::GoodsPriceKind::LastPurchasePrice};
const Side Selling{false, QStringLiteral("SRefPrice"), QStringLiteral("JBClient"), QStringLiteral("ClientNo"),
                   frame::GoodsPriceKind::LastSalesPrice};

// Compares at price scale, so a remainder too small to show in a price counts as no price.
bool isZero(double v) { return db::equalAtScale(v, 0.0, db::PriceScale); }

Result<double> partnerLevelPrice(db::Connection &connection, const db::DataSet &goods, const Side &side,
                                 const QString &partnerNo)
{
    if (partnerNo.isEmpty())
        return 0.0;
    // Table and key column are put into the text because they cannot be bound; they come from the
    // constants Buying and Selling, while the partner number is a parameter.
    const auto level = connection.scalar(
        QStringLiteral("SELECT PriceLevel FROM %1 WHERE %2 = :p").arg(side.partnerTable, side.partnerKey),
        {{QStringLiteral("p"), partnerNo}});
    if (!level)
        return Result<double>::failure(level.error());
    return LevelPrice(goods, *level, side.purchase);
}

Result<double> propose(db::Connection &connection, const db::DataSet &goods, const QString &partnerNo, int kind,
                       const std::function<Result<double>()> &costFactor, const Side &side)
{
    const QString goodsNo = goods.text(QStringLiteral("GoodsNo"));
    // Without a partner there is no last price of his (an empty partner would mean anyone's).
    const auto last = [&]() -> Result<double> {
        if (partnerNo.isEmpty())
            return 0.0;
        return frame::GetGoodsPrice(connection, partnerNo, goodsNo, int(side.lastPrice));
    };
    const double reference = goods.value(side.referencePrice).toDouble();
    switch (kind) {
    case 0:
        return reference;
    case 1:
        return last();
    case 2: {
        const auto level = partnerLevelPrice(connection, goods, side, partnerNo);
        // A failure and a real level price leave by the same return. Only a zero level goes on,
        // first to the reference price and then to the last price: level 0 and reference 12.5
        // propose 12.5, level 0 and reference 0 the last price.
        if (!level || !isZero(*level))
            return level;
        return isZero(reference) ? last() : reference;
    }
    default:
        break;
    }
    // Reached for kinds other than 0, 1 and 2. Without a factor function the cost price is
    // proposed unchanged; a cost of 10 with factor 1.2 gives 12.
    const auto factor = costFactor ? costFactor() : Result<double>(1.0);
    if (!factor)
        return factor;
    return goods.value(QStringLiteral("CostPrice")).toDouble() * *factor;
}

} // namespace

PriceOptions PriceOptionsOf(const db::Connection &connection, const frame::LoginContext &login,
                            const QString &registryCatalog)
{
    // The returned functions hold the connection by reference, so it must outlive the options;
    // catalog and account number are copies, so the login need not. Each call opens the registry
    // and reads the book anew.
    const auto factor = [&connection, registryCatalog, accountNo = login.CurrentAccountNo](bool purchase) {
        return [&connection, registryCatalog, accountNo, purchase]() -> Result<double> {
            auto registry = frame::ConnectAccountRegistry(connection, registryCatalog);
            if (!registry)
                return Result<double>::failure(registry.error());
            const auto book = frame::ReadAccountBook(**registry, accountNo);
            if (!book)
                return Result<double>::failure(book.error());
            // An account without a registry row gets factor 1, which leaves the cost price as it
            // is.
            if (!*book)
                return 1.0;
            return purchase ? (*book)->CPriceX : (*book)->CPriceY;
        };
    };
    PriceOptions options;
    options.buyPriceType = login.BuyPriceType;
    options.saleGetPriceType = login.SGetPriceType;
    options.buyCostFactor = factor(true);
    options.saleCostFactor = factor(false);
    return options;
}

Result<double> LevelPrice(const db::DataSet &goods, const QVariant &priceLevel, bool purchase)
{
    if (priceLevel.isNull())
        return 0.0;
    bool isNumber = false;
    const double level = priceLevel.toDouble(&isNumber);
    // A level held as 3.0 passes, while 2.5, -1 or text that is no number fails rather than being
    // rounded to some other level's price.
    if (!isNumber || level != std::floor(level) || level < 0)
        return Result<double>::failure(QStringLiteral("The price level %1 is not a whole number.").arg(priceLevel.toString()));
    if (level == 0)
        return 0.0;
    // The cast drops the decimals from the name: level 3 on a purchase reads BPriceLevel3.
    const QString column = (purchase ? QStringLiteral("BPriceLevel") : QStringLiteral("SPriceLevel"))
                           + QString::number(qint64(level));
    // A level beyond the goods' price columns has to fail here, or it could not be told from a
    // price of 0.
    if (!goods.hasField(column))
        return Result<double>::failure(
            QStringLiteral("The goods have no price of level %1 (no column %2).").arg(qint64(level)).arg(column));
    return goods.value(column).toDouble();
}

Result<double> GetBuyPriceProposal(db::Connection &connection, const db::DataSet &goods, const QString &supplierNo,
                                   const PriceOptions &options)
{
    return propose(connection, goods, supplierNo, options.buyPriceType, options.buyCostFactor, Buying);
}

Result<double> GetSalePriceProposal(db::Connection &connection, const db::DataSet &goods, const QString &clientNo,
                                    const PriceOptions &options)
{
    return propose(connection, goods, clientNo, options.saleGetPriceType, options.saleCostFactor, Selling);
}

} // namespace tvx::bills
