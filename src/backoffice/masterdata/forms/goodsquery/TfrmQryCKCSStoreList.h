#pragma once

#include "backoffice/masterdata/forms/goodsquery/TfrmGoodsQuery.h"

class QLineEdit;

namespace tvx::masterdata {

// "Warehouse in-and-out summary(Color&Size)": the stock at the start of a period, what came
// in and went out during it and the stock at its end, per goods, colour, size and warehouse,
// from the stored query "SQLQryCKCSStoreList" and its named parameters.
class TfrmQryCKCSStoreList : public TfrmGoodsQuery {
    Q_OBJECT

public:
    explicit TfrmQryCKCSStoreList(QWidget *parent = nullptr);

    void IniForm() override;
    void Search() override;
    // The warehouse button: a warehouse picked, or none.
    void PickStore();

private:
    QLineEdit *m_begin;
    QLineEdit *m_end;
    QLineEdit *m_store;
    QLineEdit *m_goodsCode;
    QLineEdit *m_goodsName;
    QLineEdit *m_colorName;
    QLineEdit *m_sizeName;
    QString m_storeNo;
};

} // namespace tvx::masterdata
