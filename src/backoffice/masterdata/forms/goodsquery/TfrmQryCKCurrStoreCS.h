#pragma once

#include "backoffice/masterdata/forms/goodsquery/TfrmSizeMatrixQuery.h"

class QLabel;

namespace tvx::masterdata {

// "Current stock list(Color&Size)": the stock of every goods, colour and warehouse with a
// column per size, and beside it, on demand, the photo of the current row's goods and colour.
class TfrmQryCKCurrStoreCS : public TfrmSizeMatrixQuery {
    Q_OBJECT

public:
    explicit TfrmQryCKCurrStoreCS(QWidget *parent = nullptr);

    QLabel *imgPhoto() const { return m_photo; }
    // "Show photo" and a double-click on the grid.
    void TogglePhoto();

protected:
    void beforeOpen() override { m_opening = true; }
    void afterOpen() override;
    QString openingCondition() const override { return QStringLiteral("1=1"); }

private:
    void showPhoto();

    QLabel *m_photo;
    bool m_opening = false;
};

} // namespace tvx::masterdata
