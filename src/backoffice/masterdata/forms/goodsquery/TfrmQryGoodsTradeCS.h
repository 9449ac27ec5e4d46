#pragma once

#include "backoffice/masterdata/forms/goodsquery/TfrmSizeMatrixQuery.h"

namespace tvx::masterdata {

// "Goods purchase summary(Color&Size)": quantity and amount bought per goods, colour and size
// over a period. Opens empty; a search lists what matches.
class TfrmQryGoodsJHCS : public TfrmSizeMatrixQuery {
    Q_OBJECT

public:
    explicit TfrmQryGoodsJHCS(QWidget *parent = nullptr);
};

// "Goods sales summary(Color&Size)": the same for sales, by client.
class TfrmQryGoodsSaleCS : public TfrmSizeMatrixQuery {
    Q_OBJECT

public:
    explicit TfrmQryGoodsSaleCS(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
