#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QLabel;
class QTimer;

namespace tvx::frame {

class BusyIndicator;

// The window without a title bar shown while the program connects to its server. It is
// shown without waiting (show(), not exec()), so start-up goes on under it.
class TfrmSplash : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    QLabel *lblMsg() const { return m_lblMsg; }
    void startAnimation();
    void stopAnimation();
    // Shows another text in the bottom strip and paints it at once, for steps that keep the
    // UI thread busy.
    void showMessage(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_image;
    QLabel *m_lblMsg;
    QLabel *m_lblTime;
    BusyIndicator *m_animate;
    QTimer *m_clock;
};

} // namespace tvx::frame
