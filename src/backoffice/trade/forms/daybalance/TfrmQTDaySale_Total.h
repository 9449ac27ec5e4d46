#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QProgressBar;

namespace tvx::trade {

// "POS sales daily-balance": runs the daily balance of the waiting POS bills and the check
// of their data.
class TfrmQTDaySale_Total : public frame::TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmQTDaySale_Total(QWidget *parent = nullptr);

    // "Daily-balance"
    void suiButton1Click();
    // "Check Pos Bill"
    void suiButton2Click();

    QProgressBar *progressBar() const { return m_progress; }

private:
    void showProgress(int percent);

    QProgressBar *m_progress;
};

} // namespace tvx::trade
