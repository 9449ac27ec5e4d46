#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "shared/routines/SqlCondition.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

// Goods figures with one column per size or warehouse. The database returns them in long
// form, one row per key and size (or warehouse), through a fixed query with bound values;
// the matrix columns are built here, so size and warehouse names stay data and never become
// SQL. A cell without source rows is null, not zero.
enum class SizeMatrixKind {
    CurrentStock, // GoodsNo, ColorNo, GoodsCode, GoodsName, Unit, Warehouse, Color, <sizes>, Total
    Purchases,    // GoodsCode, GoodsName, Unit, Color, <size>|Qty and <size>|Amount per size
    Sales,        // as Purchases
};

struct MatrixColumn {
    QString no;   // SizeNo or StoreNo
    QString name; // the column's title
};

// The sizes across the page, ordered by their Memo: those of the size groups of the goods
// whose code contains `goodsCode` and whose name contains `goodsName`; every size when both
// are empty or no goods matches.
Result<QList<MatrixColumn>> MatrixSizes(db::Connection &connection, const QString &goodsCode, const QString &goodsName);
// Every warehouse, in the order of its number.
Result<QList<MatrixColumn>> MatrixStores(db::Connection &connection);

// The long-form query of a matrix, with one "%s" for the condition. The condition sees the
// source's columns: CKCurrStoreCS a, JBGoods b (GoodsCode, GoodsName), JBStore w (StoreName),
// JBColor c, JBGoodsType f (AutoCode) for the current stock; the columns of v_CKJHDetailCS or
// v_CKXSDetailCS (a) for purchases and sales.
QString BuildSizeMatrixSQL(SizeMatrixKind kind);
// The long form of the warehouse matrix over v_CKXSDetail (a), with one "%s".
QString BuildStoreMatrixSQL();

// Turns long-form rows (as BuildSizeMatrixSQL returns them, ordered by their key) into the
// matrix over `sizes`.
db::DataSet PivotSizeMatrix(SizeMatrixKind kind, const QList<MatrixColumn> &sizes, const db::DataSet &longForm);
db::DataSet PivotStoreMatrix(const QList<MatrixColumn> &stores, const db::DataSet &longForm);

// Queries and pivots in one go. A condition that does not fit the source is the database's
// error.
Result<db::DataSet> OpenSizeMatrix(db::Connection &connection, SizeMatrixKind kind, const QList<MatrixColumn> &sizes,
                                   const frame::SqlCondition &condition);
Result<db::DataSet> OpenStoreMatrix(db::Connection &connection, const QList<MatrixColumn> &stores,
                                    const frame::SqlCondition &condition);

} // namespace tvx::masterdata
