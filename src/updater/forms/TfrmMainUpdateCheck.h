#pragma once

#include "updater/engine/UpdateCheck.h"
#include "updater/forms/BackgroundTask.h"
#include "updater/forms/UpdaterOptions.h"

#include <QTimer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tvx::updater {

// "Tovex软件升级程序检查版本": shows what is installed and, after the start delay, asks the
// update database and the FTP server whether a newer program is published.
class TfrmMainUpdateCheck : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMainUpdateCheck(UpdaterOptions options, QWidget *parent = nullptr);

signals:
    void upgradeRequested();
    void checkFinished(); // after each check, with its message shown

protected:
    void showEvent(QShowEvent *event) override;

private:
    void startCheck();
    void showOutcome(const CheckOutcome &outcome);

    UpdaterOptions m_options;
    QTimer m_timer;
    QLabel *m_busy = nullptr;
    QProgressBar *m_animation = nullptr;
    QGroupBox *m_server = nullptr;
    QLabel *m_serverVersion = nullptr;
    QLabel *m_serverTime = nullptr;
    QPushButton *m_again = nullptr;
    QPushButton *m_upgrade = nullptr;
    bool m_started = false;
    BackgroundTask<CheckOutcome> m_task;
};

} // namespace tvx::updater
