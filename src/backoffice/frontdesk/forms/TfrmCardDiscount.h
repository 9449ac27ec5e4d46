#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/frontdesk/forms/TfrmDeskRecordEdit.h"

namespace tvx::frontdesk {

// "The member's discount setting edit": one band of accumulated consumption with its discount.
class TfrmCardDiscountEdit : public TfrmDeskRecordEdit {
    Q_OBJECT

public:
    explicit TfrmCardDiscountEdit(QWidget *parent = nullptr);
};

// "The member's discount setting": the bands the desk gives cards of the method "Total
// consumption discount".
class TfrmCardDiscount : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmCardDiscount(QWidget *parent = nullptr);
};

} // namespace tvx::frontdesk
