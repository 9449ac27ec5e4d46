#pragma once

#include "backoffice/bills/forms/TfrmRootOrder.h"

namespace tvx::bills {
class LineEntry;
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
    // Line arithmetic, goods lines, units and the whole-bill discount of the lines.
    bills::LineEntry &lineEntry() const { return *m_lineEntry; }

protected:
    void BillOpened() override;

private:
    int m_lastSerial = 0;
    bills::LineEntry *m_lineEntry;
};

} // namespace tvx::frame
