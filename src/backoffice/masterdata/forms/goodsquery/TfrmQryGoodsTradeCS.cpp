/*
 * Sets up two summaries over the shared size matrix. They differ in the matrix kind given to the
 * base class and in the party column they filter, supplier or client; opening and searching are
 * inherited.
 */
#include "backoffice/masterdata/forms/goodsquery/TfrmQryGoodsTradeCS.h"

namespace tvx::masterdata {

TfrmQryGoodsJHCS::TfrmQryGoodsJHCS(QWidget *parent) : TfrmSizeMatrixQuery(SizeMatrixKind::Purchases, parent)
{
    setWindowTitle(QStringLiteral("Goods purchase summary(Color&Size)"));
    addTradeFilters(QStringLiteral("Supplier"), QStringLiteral("SupplierName"));
}

TfrmQryGoodsSaleCS::TfrmQryGoodsSaleCS(QWidget *parent) : TfrmSizeMatrixQuery(SizeMatrixKind::Sales, parent)
{
    setWindowTitle(QStringLiteral("Goods sales summary(Color&Size)"));
    setMDataSQL(QStringLiteral("SQLQryGoodsSaleCS"));
    addTradeFilters(QStringLiteral("Client"), QStringLiteral("ClientName"));
}

} // namespace tvx::masterdata
