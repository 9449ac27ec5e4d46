#pragma once

#include <QObject>

class QCheckBox;

namespace tvx::frame {
class TfrmRootOrder;
}

namespace tvx::bills {

// The "Paid" (purchase) or "Gathering" (sales) box: the bill is settled on itself. Checking
// it while the bill is edited needs the right "bCollate" on the bill's module; it enables the
// payment account and the paid amount, fills the paid amount (PatchAmount) with the bill's
// total and sets CollateType 1. Unchecking disables them, sets the paid amount to 0 and
// clears the account. The payment itself is posted at audit by the bill's postings, from
// these header values.
class CollateMoney : public QObject {
    Q_OBJECT
public:
    CollateMoney(frame::TfrmRootOrder &window, QCheckBox &box);

    // The box as the opened bill's CollateType says; no right is asked and the header keeps
    // its values.
    void showStored(bool collated);

private:
    void clicked(bool checked);
    void apply(bool checked);
    bool editing() const;

    frame::TfrmRootOrder &m_window;
    QCheckBox &m_box;
};

} // namespace tvx::bills
