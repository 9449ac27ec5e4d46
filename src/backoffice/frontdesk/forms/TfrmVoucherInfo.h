#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/frontdesk/forms/TfrmDeskRecordEdit.h"

namespace tvx::frontdesk {

// "Voucher": one voucher; a new one is valid from the server's date on.
class TfrmVoucherEdit : public TfrmDeskRecordEdit {
    Q_OBJECT

public:
    explicit TfrmVoucherEdit(QWidget *parent = nullptr);

protected:
    void suibtSaveClick() override;
    void RecordOpened() override;
    void NextRecordStarted() override;
};

// "Voucher data": the vouchers, added one by one or in numbered batches. Opened with a pending
// drill-down it is the list of WeChat coupons ("微信优惠卷资料"), which adds none.
class TfrmVoucherInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmVoucherInfo(QWidget *parent = nullptr);

    bool IsCouponMode() const { return m_coupons; }
    void IniForm() override;
    // "Add in batches".
    void AddInBatches();

private:
    bool m_coupons = false;
};

} // namespace tvx::frontdesk
