/*
 * Turns a goods row into the content of the current bill line, and finds that goods row by text or
 * by number. FillGoodsLine works out the price first, then drops the colour/size rows of the goods
 * being replaced, writes goods, unit, quantity and price columns, and ends with the header's
 * warehouse. It writes through the line's arithmetic, whose handlers derive further columns from
 * what is written, so the order of the writes matters. Lookup, price and write failures come back
 * as results for the caller to show.
 */
#include "backoffice/bills/rules/lines/GoodsLine.h"

#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "backoffice/bills/rules/lines/LineRow.h"
#include "backoffice/bills/rules/lines/LineWindow.h"
#include "backoffice/masterdata/rules/Lookups.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldHandlers.h"

#include <optional>

namespace tvx::bills {

namespace {

const QString GoodsNo = QStringLiteral("GoodsNo");
const QString SerialNo = QStringLiteral("SerialNo");

// Copied from the goods into every goods line.
const QStringList GoodsColumns{GoodsNo,
                               QStringLiteral("GoodsCode"),
                               QStringLiteral("GoodsName"),
                               QStringLiteral("CSOptions"),
                               QStringLiteral("Model"),
                               QStringLiteral("BaseUnit"),
                               QStringLiteral("SmallUnit"),
                               QStringLiteral("SmallUnitQty"),
                               QStringLiteral("BigUnit"),
                               QStringLiteral("BigUnitQty"),
                               QStringLiteral("ProduceArea"),
                               QStringLiteral("ProduceName")};

struct Proposal {
    LineWindow window;
    double price = 0;
};

// The window of the module decides where the price comes from: supplier and buy price for
// purchases, client and sale price for sales, the goods' own SRefPrice for transfers. Other
// windows keep the initial 0, which FillGoodsLine then does not write.
Result<Proposal> proposalFor(LineArithmetic &arithmetic, const db::DataSet &goods, GoodsLineSources &sources)
{
    Proposal p{LineWindowOf(arithmetic.moduleNo())};
    Result<double> price = 0.0;
    switch (p.window) {
    case LineWindow::Purchase:
        price = GetBuyPriceProposal(sources.connection, goods, sources.header.text(QStringLiteral("SupplierNo")),
                                    sources.prices);
        break;
    case LineWindow::Sales:
        price = GetSalePriceProposal(sources.connection, goods, sources.header.text(QStringLiteral("ClientNo")),
                                     sources.prices);
        break;
    case LineWindow::Transfer:
        price = goods.value(QStringLiteral("SRefPrice")).toDouble();
        break;
    case LineWindow::Other:
        break;
    }
    if (!price)
        return Result<Proposal>::failure(price.error());
    p.price = *price;
    return p;
}

void dropColorSizeRows(db::DataSet &colorSizes, const QVariant &serialNo)
{
    if (!colorSizes.hasField(SerialNo))
        return;
    // Runs from the last row to the first, because a deletion moves up the rows behind it and a
    // forward loop would skip one.
    for (int r = colorSizes.rowCount() - 1; r >= 0; --r) {
        // deleteCurrent works on the current row, so a row that cannot be made current is left in
        // place rather than deleting another one.
        if (colorSizes.value(r, SerialNo).toInt() == serialNo.toInt() && colorSizes.setCurrentRow(r))
            colorSizes.deleteCurrent();
    }
}

} // namespace

Result<int> FillGoodsLine(LineArithmetic &arithmetic, const db::DataSet &goods, const QString &barCode,
                          GoodsLineSources &sources)
{
    db::DataSet &lines = arithmetic.lines();
    // Goods code, name and unit are written here as plain results of the fill, so their own
    // handlers stay off until the guard ends with the method. The quantity and price handlers
    // remain attached.
    const auto guard = arithmetic.handlers().detach(
        {QStringLiteral("GoodsCode"), QStringLiteral("GoodsName"), QStringLiteral("Unit")});
    LineRow row = arithmetic.row();
    // Clearing comes before the price lookup, so it needs neither a partner nor a price. Quantity
    // and prices of the line are not reset by this branch.
    if (goods.isEmpty()) {
        row.putValue(GoodsNo, QVariant());
        row.putValue(QStringLiteral("GoodsCode"), QVariant());
        for (const char *f : {"GoodsName", "Model", "BaseUnit"})
            row.putValue(QString::fromLatin1(f), QString());
        if (!row.status())
            return Result<int>::failure(row.status().error());
        return 0;
    }
    const auto proposal = proposalFor(arithmetic, goods, sources);
    if (!proposal)
        return Result<int>::failure(proposal.error());

    const QVariant serialNo = lines.value(SerialNo);
    // Must be tested before the loop below overwrites GoodsNo: a number already there means the
    // line is being re-filled, and its colour/size rows belong to the goods that is leaving.
    if (!lines.text(GoodsNo).isEmpty())
        dropColorSizeRows(sources.colorSizes, serialNo);
    for (const QString &f : GoodsColumns)
        row.putValue(f, goods.value(f));
    row.putValue(QStringLiteral("BarCode"), barCode.isEmpty() ? goods.value(QStringLiteral("BarCode")) : barCode);
    row.put(QStringLiteral("CKPrice"), goods.value(QStringLiteral("CostPrice")).toDouble());
    // Lines with a unit start in the base unit at rate 1, so one base unit "pcs" gives the MixUnit
    // "1pcs".
    if (row.has(QStringLiteral("Unit"))) {
        const QString base = goods.text(QStringLiteral("BaseUnit"));
        row.putValue(QStringLiteral("Unit"), base);
        row.put(QStringLiteral("UnitRate"), 1.0);
        row.putValue(QStringLiteral("MixUnit"), QStringLiteral("1") + base);
    }
    row.put(QStringLiteral("UnitQuantity"), 1.0);
    // Comes after UnitQuantity, whose handler, where bound, can derive Quantity from it (1 / 1 =
    // 1). Written the other way round, the line could start with 1 instead of 0.
    row.put(QStringLiteral("Quantity"), 0.0);
    row.put(QStringLiteral("Discount"), 100.0);

    switch (proposal->window) {
    case LineWindow::Purchase:
    case LineWindow::Sales:
        // The list price goes in before Price, because the Price handler computes Discount as
        // Price / OrigPrice. With both equal it stays 100; against the list price of the former
        // goods it would come out wrong.
        row.put(QStringLiteral("OrigPrice"), proposal->price);
        row.put(QStringLiteral("Price"), proposal->price);
        row.put(QStringLiteral("LastPrice"), 0.0);
        break;
    case LineWindow::Transfer:
        row.put(QStringLiteral("Price"), proposal->price);
        break;
    case LineWindow::Other:
        break;
    }
    // The line is in its base unit at this point, so the price per unit equals the price per base
    // unit.
    if (row.has(QStringLiteral("Price")))
        row.put(QStringLiteral("UnitPrice"), row.number(QStringLiteral("Price")));
    if (!row.status())
        return Result<int>::failure(row.status().error());
    if (Status st = CopyHeaderStoreToLine(arithmetic, sources.header); !st)
        return Result<int>::failure(st.error());
    return serialNo.toInt();
}

Status CopyHeaderStoreToLine(LineArithmetic &arithmetic, const db::DataSet &header)
{
    db::DataSet &lines = arithmetic.lines();
    if (!lines.hasField(QStringLiteral("StoreNo")) || !lines.hasField(QStringLiteral("StoreName")))
        return {};
    const auto guard = arithmetic.handlers().detach({QStringLiteral("StoreName")});
    LineRow row = arithmetic.row();
    row.putValue(QStringLiteral("StoreNo"), header.value(QStringLiteral("StoreNo")));
    // A header without StoreCode leaves the line's StoreCode as it is; number and name are copied
    // regardless.
    if (header.hasField(QStringLiteral("StoreCode")))
        row.putValue(QStringLiteral("StoreCode"), header.value(QStringLiteral("StoreCode")));
    row.putValue(QStringLiteral("StoreName"), header.value(QStringLiteral("StoreName")));
    return row.status();
}

Result<db::DataSet> FindActiveGoods(db::Connection &connection, const QString &text)
{
    Result<db::DataSet> found = db::DataSet();
    // The first column with a match ends the search, and so does a failed lookup. A text that is
    // the name of one goods and the code of another therefore gives the one with that name.
    for (const char *column : {"GoodsName", "GoodsCode", "BarCode"}) {
        found = masterdata::LookupGoods(connection, QString::fromLatin1(column), text);
        if (!found || !found->isEmpty())
            return found;
    }
    return found;
}

// There is no filter on the goods' state, so a number finds its goods even when it is no longer
// active. The full row is read because FillGoodsLine takes many of its columns.
Result<db::DataSet> GoodsOfNumber(db::Connection &connection, qint64 goodsNo)
{
    return connection.query(QStringLiteral("SELECT * FROM JBGoods WHERE GoodsNo = :g"),
                            {{QStringLiteral("g"), QString::number(goodsNo)}});
}

} // namespace tvx::bills
