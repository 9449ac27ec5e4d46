#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>

#include <map>
#include <utility>

namespace tvx::db {
class Connection;
}

namespace tvx::posting {

struct ColorSizeQuantity {
    QString colorNo;
    QString sizeNo;
    double quantity = 0;
};

// The colour/size rows of a data set (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) by the
// bill line they belong to; a quantity that is not a number is refused.
using ColorSizesByLine = std::map<std::pair<QString, int>, QList<ColorSizeQuantity>>;
Result<ColorSizesByLine> colorSizesByLine(const db::DataSet &colorSizes);

// One bill line as it is posted: its colour/size rows one by one, then the goods with their
// sum (or with the line's quantity when it has none).
struct StockLine {
    int serialNo = 0;
    QString goodsNo;
    QString goodsName;
    QString storeNo;
    double quantity = 0;
    double costPrice = 0; // the price the cost price moves with
    QList<ColorSizeQuantity> colorSizes;
};

struct StockDirection {
    bool out = false;           // InOutFlag 1
    bool refuseNegative = true; // NegInFlag 1: "allow minus stock" is off
    bool updateCost = false;
};

// Which texts a refusal carries: those of the bill posting or of the line-by-line posting.
enum class RefusalTexts { Bill, Lines };

// Posts one line on the caller's transaction; the result is the goods' stock in the
// warehouse afterwards. The cost price moves before the stock, by the line's quantity.
Result<double> postStockLine(db::Connection &connection, const StockLine &line, const StockDirection &direction,
                             RefusalTexts texts);

// PostLinesToStock: every line of `lines` (OrderNo, SerialNo, GoodsNo, Quantity, Price or
// CKPrice) with its colour/size rows of `colorSizes` into or out of `storeNo`. Opening stock
// moves the cost with CKPrice (`costFromCKPrice`), every other bill with Price.
struct LinesToStock {
    QString storeNo;
    bool out = false;
    bool updateCost = false;
    bool costFromCKPrice = false;
    bool minusStorage = false; // the account option "allow minus stock"
};
Status postLinesToStock(db::Connection &connection, const db::DataSet &lines, const db::DataSet &colorSizes,
                        const LinesToStock &posting);

// AddCurrStoreCS: adds (or with `subtract` takes off) a quantity of one colour/size stock row,
// creating the row when it is missing; no negative check.
Status addCurrStoreCS(db::Connection &connection, const QString &goodsNo, const QString &storeNo,
                      const QString &colorNo, const QString &sizeNo, double quantity, bool subtract);

} // namespace tvx::posting
