#pragma once

#include <QWidget>

class QLabel;

namespace tvx::frame {

class BusyIndicator;

// The little message window of long steps: borderless, above the other windows, centred on
// the screen, one line of text and a running wheel. The caller shows it without waiting while
// the step runs on the UI thread, then deletes it.
class TfrmShowMessage : public QWidget {
    Q_OBJECT

public:
    explicit TfrmShowMessage(QWidget *parent = nullptr);

    QLabel *lblMsg() const { return m_lblMsg; }
    void startAnimation();
    // Shows another text and paints it at once.
    void showMessage(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_lblMsg;
    BusyIndicator *m_animate;
};

} // namespace tvx::frame
