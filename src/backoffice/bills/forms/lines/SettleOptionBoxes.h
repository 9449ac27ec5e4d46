#pragma once

#include "backoffice/bills/rules/lines/SettleOption.h"

#include <QGroupBox>

class QCheckBox;

namespace tvx::frame {
class TfrmRootOrder;
}

namespace tvx::bills {

// The settle option of a purchase or sales bill ("grbSelectType"): three mutually exclusive
// boxes, "chkSelectStore", "chkSelectPay" and "chkSelectPayNStore", each under its right. A
// click without the right is turned back with a hint; with it, the header's SettleTypeFlag and
// the window's advance-payment and settlement-account editors follow (found by their names
// "lblPreAmount", "suidbPreAmount", "lblRePayType", "suidbRePayType", "btSelectRePay").
// Disabled until the bill is added or modified.
class SettleOptionBoxes : public QGroupBox {
    Q_OBJECT
public:
    SettleOptionBoxes(frame::TfrmRootOrder &window, QWidget *parent);

    QCheckBox *box(SettleBox which) const { return m_boxes[int(which)]; }
    // Shows the flag on the boxes without running their click handlers.
    void SettleTypeFlagChanged(int settleTypeFlag);

private:
    void clicked(SettleBox which, bool checked);
    void enableNamed(const char *name, bool enabled);
    void clearNamed(const char *name);

    frame::TfrmRootOrder &m_window;
    QCheckBox *m_boxes[3];
};

} // namespace tvx::bills
