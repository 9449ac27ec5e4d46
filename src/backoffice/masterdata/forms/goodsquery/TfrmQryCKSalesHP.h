#pragma once

#include "backoffice/masterdata/forms/goodsquery/TfrmGoodsQuery.h"

namespace tvx::masterdata {

// "Warehouse sales summary 2": the quantity sold of each goods in every warehouse, one column
// per warehouse (warehouses without sales included). Opens empty.
class TfrmQryCKSalesHP : public TfrmGoodsQuery {
    Q_OBJECT

public:
    explicit TfrmQryCKSalesHP(QWidget *parent = nullptr);

    void IniForm() override;
    void Search() override;

private:
    bool OpenMatrix(const frame::SqlCondition &condition);
};

} // namespace tvx::masterdata
