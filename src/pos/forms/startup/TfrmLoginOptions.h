#pragma once

#include "pos/rules/startup/PosStartUp.h"

#include <QDialog>

class QLabel;

namespace tvx::pos {

// The work-mode dialog of start-up: "Linked-Net Sale[F4]" or "Off-net sale[F5]"; Esc closes
// it with nothing chosen.
class TfrmLoginOptions : public QDialog {
    Q_OBJECT

public:
    explicit TfrmLoginOptions(QWidget *parent = nullptr);

    WorkModeChoice intOptions() const { return m_choice; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choose(WorkModeChoice choice);

    QLabel *m_photo;
    WorkModeChoice m_choice = WorkModeChoice::None;
};

} // namespace tvx::pos
