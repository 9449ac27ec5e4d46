#pragma once

#include "backoffice/bills/forms/TfrmRootOrder.h"
#include "backoffice/bills/rules/pickers/ReferencePickers.h"

class QCheckBox;

namespace tvx::bills {
class CollateMoney;
class HeaderPickers;
class LinePickers;
}

namespace tvx::frame {

// The base of the bills with goods or account lines: lines padded to 30 rows and numbered
// after the highest SerialNo stored, never reusing one within the window.
class TfrmRootOrderBill : public TfrmRootOrder {
    Q_OBJECT
public:
    static constexpr int ShownLineRows = 30;

    explicit TfrmRootOrderBill(QWidget *parent = nullptr);
    int intSeria() const { return m_lastSerial; }

    void IniForm() override;

    // A header editor of a master-data reference (supplier, warehouse, account, ...): it shows
    // the name, looks a typed code up and has a "......." button opening the pick dialog.
    QLineEdit *addHeaderPicker(const QString &caption, bills::HeaderReference reference);
    // The client's pick; sales bills pick among their own clients.
    virtual void PickClient();
    // Makes `box` the bill's "Paid"/"Gathering" box; an opened bill sets it from CollateType.
    void bindCollateMoney(QCheckBox &box);

protected:
    void BillOpened() override;

private:
    int m_lastSerial = 0;
    bills::HeaderPickers *m_headerPickers;
    bills::LinePickers *m_linePickers;
    bool m_linePickersAttached = false;
    bills::CollateMoney *m_collateMoney = nullptr;
};

} // namespace tvx::frame
