/*
 * Posts goods lines to the stock of a warehouse together with their colour/size rows, and moves
 * the cost price where asked. postStockLine does one line and turns a refusal reported by the
 * stock procedures into a failure. postLinesToStock runs it over a set of lines after checking the
 * warehouse and locking the goods, and finds each line's colour/size rows in the map made by
 * colorSizesByLine. addCurrStoreCS calls the colour/size procedure alone, without a posting of the
 * goods total. Failures can come after some rows are written, so the caller has to roll back.
 */
#include "backoffice/posting/StockLinePosting.h"

#include "accountdb/StockProcedures.h"
#include "backoffice/posting/StockInputs.h"
#include "backoffice/posting/StockLocks.h"
#include "backoffice/posting/StockRefusal.h"
#include "platform/db/Connection.h"
#include "platform/db/Params.h"

namespace tvx::posting {

namespace {

// Shared by the colour/size calls and the goods total. The quantity is passed separately because
// it can differ from line.quantity, and it keeps its sign, as the direction travels in InOutFlag.
db::Params stockParams(const StockLine &line, const StockDirection &direction, double quantity)
{
    return {{QStringLiteral("GoodsNo"), line.goodsNo},
            {QStringLiteral("StoreNo"), line.storeNo},
            {QStringLiteral("Quantity"), quantity},
            {QStringLiteral("NegInFlag"), direction.refuseNegative ? 1 : 0},
            {QStringLiteral("InOutFlag"), direction.out ? 1 : 0}};
}

Status checkStore(db::Connection &connection, const QString &storeNo)
{
    const auto found = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM JBStore WHERE StoreNo = :StoreNo"),
                                         {{QStringLiteral("StoreNo"), storeNo}});
    if (!found)
        return Status::failure(found.error());
    if (found->toInt() == 0)
        return Status::failure(QStringLiteral("The warehouse \"%1\" does not exist; nothing was posted.").arg(storeNo));
    return {};
}

} // namespace

// The key is bill and line number together, so rows of several bills can be grouped in one pass.
// Rows keep their order, and a colour and size listed twice stays as two entries.
Result<ColorSizesByLine> colorSizesByLine(const db::DataSet &colorSizes)
{
    ColorSizesByLine byLine;
    for (int row = 0; row < colorSizes.rowCount(); ++row) {
        const QString billNo = colorSizes.value(row, QStringLiteral("OrderNo")).toString();
        const int serialNo = colorSizes.value(row, QStringLiteral("SerialNo")).toInt();
        const auto quantity = quantityValue(colorSizes.value(row, QStringLiteral("Quantity")),
                                            QStringLiteral("line %1 of bill %2").arg(serialNo).arg(billNo));
        if (!quantity)
            return Result<ColorSizesByLine>::failure(quantity.error());
        byLine[{billNo, serialNo}].append({colorSizes.value(row, QStringLiteral("ColorNo")).toString(),
                                           colorSizes.value(row, QStringLiteral("SizeNo")).toString(), *quantity});
    }
    return byLine;
}

// Neither checks for a transaction nor takes locks itself, so a caller must have locked the goods
// first. The result is the stock figure reported for the goods total.
Result<double> postStockLine(db::Connection &connection, const StockLine &line, const StockDirection &direction,
                             RefusalTexts texts)
{
    using R = Result<double>;
    if (direction.updateCost) {
        const auto cost = accountdb::updateCostPrice(connection, {{QStringLiteral("GoodsNo"), line.goodsNo},
                                                                  {QStringLiteral("BuyQty"), line.quantity},
                                                                  {QStringLiteral("BuyPrice"), line.costPrice},
                                                                  {QStringLiteral("InOutFlag"), direction.out ? 1 : 0}});
        if (!cost)
            return R::failure(cost.error());
    }
    // With colour/size rows the goods total is their sum and not the line's own quantity: rows of
    // 3 and 2 post 5, whatever the line says. Without rows the line's quantity is posted.
    double quantity = line.colorSizes.isEmpty() ? line.quantity : 0.0;
    for (const ColorSizeQuantity &cs : line.colorSizes) {
        db::Params params = stockParams(line, direction, cs.quantity);
        params.set(QStringLiteral("ColorNo"), cs.colorNo);
        params.set(QStringLiteral("SizeNo"), cs.sizeNo);
        const auto posted = accountdb::inOutCurrStockCS(connection, params);
        if (!posted)
            return R::failure(posted.error());
        // A refusal arrives as RetValue -1 inside a successful result, so testing posted alone
        // would miss it and carry on to the goods total.
        if (posted->value(QStringLiteral("RetValue")).toInt() == -1)
            return R::failure(texts == RefusalTexts::Bill ? billStockRefusal(line.goodsName)
                                                          : colorSizeStockRefusal(line.goodsName));
        quantity += cs.quantity;
    }
    const auto posted = accountdb::inOutCurrStock(connection, stockParams(line, direction, quantity));
    if (!posted)
        return R::failure(posted.error());
    const double stock = posted->value(QStringLiteral("ReturnQty")).toDouble();
    // The goods total signals its refusal differently, with ReturnMsg 1. The text for lines also
    // gets the stock figure, which the text for bills does without.
    if (posted->value(QStringLiteral("ReturnMsg")).toInt() == 1)
        return R::failure(texts == RefusalTexts::Bill ? billStockRefusal(line.goodsName)
                                                      : lineStockRefusal(line.goodsName, stock));
    return stock;
}

// Unlike the bill posting, this writes no audit stamp and moves no order progress; it only posts
// the lines to the one warehouse in posting.
Status postLinesToStock(db::Connection &connection, const db::DataSet &lines, const db::DataSet &colorSizes,
                        const LinesToStock &posting)
{
    if (auto s = requireTransaction(connection, QStringLiteral("Posting lines to stock")); !s)
        return s;
    // Nothing to post is a success, even when the warehouse is unknown.
    if (lines.isEmpty())
        return {};
    if (auto s = checkStore(connection, posting.storeNo); !s)
        return s;
    // Covers the goods of all lines at once, before the loop below posts them in the order of the
    // set.
    if (auto s = lockLineGoods(connection, lines); !s)
        return s;
    // Reads every colour/size quantity now, so one that is not a number stops the call before a
    // line has been posted.
    const auto byLine = colorSizesByLine(colorSizes);
    if (!byLine)
        return Status::failure(byLine.error());
    // minusStorage is negated because it allows negative stock, while the second field refuses it.
    const StockDirection direction{posting.out, !posting.minusStorage, posting.updateCost};
    const QString priceField = posting.costFromCKPrice ? QStringLiteral("CKPrice") : QStringLiteral("Price");
    for (int row = 0; row < lines.rowCount(); ++row) {
        StockLine line;
        line.serialNo = lines.value(row, QStringLiteral("SerialNo")).toInt();
        line.goodsNo = lines.value(row, QStringLiteral("GoodsNo")).toString();
        line.storeNo = posting.storeNo;
        const QString where = QStringLiteral("line %1").arg(line.serialNo);
        const auto name = connection.scalar(QStringLiteral("SELECT GoodsName FROM JBGoods WHERE GoodsNo = :GoodsNo"),
                                            {{QStringLiteral("GoodsNo"), line.goodsNo}});
        if (!name)
            return Status::failure(name.error());
        // A Null name is taken to mean that the goods does not exist. Lines before this one are
        // already posted, and it is the rollback that makes the message true.
        if (name->isNull())
            return Status::failure(
                QStringLiteral("The goods \"%1\" of %2 does not exist; nothing was posted.").arg(line.goodsNo, where));
        line.goodsName = name->toString();
        const auto quantity = quantityValue(lines.value(row, QStringLiteral("Quantity")), where);
        if (!quantity)
            return Status::failure(quantity.error());
        line.quantity = *quantity;
        if (posting.updateCost) {
            const auto price = quantityValue(lines.value(row, priceField), where);
            if (!price)
                return Status::failure(price.error());
            line.costPrice = *price;
        }
        if (const auto found = byLine->find({lines.value(row, QStringLiteral("OrderNo")).toString(), line.serialNo});
            found != byLine->end())
            line.colorSizes = found->second;
        if (auto posted = postStockLine(connection, line, direction, RefusalTexts::Lines); !posted)
            return Status::failure(posted.error());
    }
    return {};
}

// NegInFlag is fixed at 0, so negative stock is not refused here, and RetValue is not looked at.
// Only an error of the call itself reaches the caller.
Status addCurrStoreCS(db::Connection &connection, const QString &goodsNo, const QString &storeNo,
                      const QString &colorNo, const QString &sizeNo, double quantity, bool subtract)
{
    if (auto s = requireTransaction(connection, QStringLiteral("Adding colour/size stock")); !s)
        return s;
    const auto posted = accountdb::inOutCurrStockCS(connection, {{QStringLiteral("GoodsNo"), goodsNo},
                                                                 {QStringLiteral("StoreNo"), storeNo},
                                                                 {QStringLiteral("ColorNo"), colorNo},
                                                                 {QStringLiteral("SizeNo"), sizeNo},
                                                                 {QStringLiteral("Quantity"), quantity},
                                                                 {QStringLiteral("NegInFlag"), 0},
                                                                 {QStringLiteral("InOutFlag"), subtract ? 1 : 0}});
    return Status::of(posted);
}

} // namespace tvx::posting
