#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {
class Connection;
class DataSet;
}

namespace tvx::crm {

// The goods lines quoted in a sales opportunity (KHSaleChanceDetail joined with the goods'
// code and name). Amounts follow quantity and prices; a typed amount sets its price back when
// the quantity is not zero; DiffAmount is always our amount less the client's.

// Recalculates the current line after `field` changed (Quantity, WePrice, WeAmount,
// ClientPrice or ClientAmount; other fields change nothing). Values keep full precision.
void RecalculateSaleChanceLine(db::DataSet &lines, const QString &field);

// The sum of the DiffAmount of the lines that hold goods, at four decimals.
double SaleChanceDiffAmount(const db::DataSet &lines);

// True when a line holds the goods already.
bool HasGoodsLine(const db::DataSet &lines, const QString &goodsNo);

// Rewrites the lines of the opportunity inside the caller's transaction: the rows of
// `previousKey` (empty for a new opportunity: none) are deleted, and every line with goods is
// inserted under `saleChanceNo`. Lines without goods are never written. The data set keeps its
// rows and shows them all again afterwards, also after a failure.
Status SaveSaleChanceLines(db::Connection &connection, db::DataSet &lines, const QString &previousKey,
                           const QString &saleChanceNo);

} // namespace tvx::crm
