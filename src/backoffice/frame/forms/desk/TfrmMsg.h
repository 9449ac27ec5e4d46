#pragma once

#include "backoffice/frame/forms/base/TfrmRootSui.h"

class QLabel;

namespace tvx::frame {

class BusyIndicator;

// The busy notice of a long operation: a small borderless window on top, in the middle of
// the screen, with a turning wheel and a text that the operation changes as it goes. It
// does not block input; the operation closes it at the end.
class TfrmMsg : public TfrmRootSui {
    Q_OBJECT

public:
    explicit TfrmMsg(QWidget *parent = nullptr);

    // The notice serves the operation that shows it and has no rights of its own.
    void LoadUserRights() override;

    // Shows the text at once, even while the operation keeps the event loop busy.
    void setMessage(const QString &text);

    QLabel *lblMSG() const { return m_label; }
    BusyIndicator *Animate1() const { return m_animate; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_label;
    BusyIndicator *m_animate;
};

} // namespace tvx::frame
