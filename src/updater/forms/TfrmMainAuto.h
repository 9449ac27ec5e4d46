#pragma once

#include "updater/engine/Upgrade.h"
#include "updater/forms/BackgroundTask.h"
#include "updater/forms/UpdaterOptions.h"

#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

namespace tvx::updater {

// "Tovex自动升级程序": after the start delay, stops the programs of the installation that
// still run (when the user agrees) and replaces the program files, logging each step.
class TfrmMainAuto : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMainAuto(UpdaterOptions options, QWidget *parent = nullptr);

    QString logText() const;

signals:
    // The upgrade is over, done or failed, and its message was shown: the program ends.
    void finished();
    // The upgrade did not start (declined, not connected, no folder): the window stays open.
    void stoppedEarly();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startUpgrade();
    void appendLog(const QString &line);
    void showOutcome(const UpgradeOutcome &outcome);

    UpdaterOptions m_options;
    QTimer m_timer;
    QPlainTextEdit *m_log = nullptr;
    bool m_started = false;
    BackgroundTask<UpgradeOutcome> m_task;
};

} // namespace tvx::updater
