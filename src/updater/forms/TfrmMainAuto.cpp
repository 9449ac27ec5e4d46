/*
 * Drives the upgrade from a small log window: the first show starts a delay timer, its timeout
 * looks for running programs and asks the user, and a background task then stops them and calls
 * RunUpgrade. Log lines and the outcome travel back to the window's thread as queued calls, so
 * widgets are touched there only. showOutcome finally picks the signal that tells main whether the
 * program ends.
 */
#include "updater/forms/TfrmMainAuto.h"

#include "shared/routines/MessageBoxes.h"
#include "updater/engine/RunningPrograms.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tvx::updater {

TfrmMainAuto::TfrmMainAuto(UpdaterOptions options, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_options(std::move(options))
{
    setObjectName(QStringLiteral("frmMainAuto"));
    setWindowTitle(QStringLiteral("Tovex自动升级程序"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("      升级过程请不要关闭本窗口，升级可能需要较长时间，请耐心等候")));
    m_log = new QPlainTextEdit;
    m_log->setObjectName(QStringLiteral("memoLog"));
    m_log->setReadOnly(true);
    m_log->setPlainText(QStringLiteral("正在与服务器建立连接，请稍等。。。。。。"));
    layout->addWidget(m_log);
    resize(520, 360);

    m_timer.setSingleShot(true);
    m_timer.setInterval(m_options.startDelay);
    connect(&m_timer, &QTimer::timeout, this, &TfrmMainAuto::startUpgrade);
}

QString TfrmMainAuto::logText() const { return m_log->toPlainText(); }

void TfrmMainAuto::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once; the flag lets the first show alone start the timer, so
    // a later one cannot begin a second upgrade.
    if (!m_started) {
        m_started = true;
        m_timer.start();
    }
}

void TfrmMainAuto::closeEvent(QCloseEvent *event)
{
    // Files are being replaced: leaving now would leave the work folders behind.
    if (m_task.running())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void TfrmMainAuto::appendLog(const QString &line) { m_log->appendPlainText(line); }

void TfrmMainAuto::startUpgrade()
{
    // Searched once, before the question, and the same list goes to the worker, so it is asked to
    // stop just the programs the user was asked about. An empty list skips the question.
    const QList<RunningProgram> running = FindRunningPrograms(m_options.installFolder);
    if (!running.isEmpty()
        && !frame::AskYesNo(QStringLiteral("提示"), QStringLiteral("有相关软件未退出，需要先退出才能升级，是否强制退出"))) {
        emit stoppedEarly();
        return;
    }
    m_log->clear();
    // The worker gets its own copy of the options and does not read the window's members from its
    // thread.
    const UpdaterOptions options = m_options;
    QPointer<TfrmMainAuto> self(this);
    const LogLine log = [self](const QString &line) {
        QMetaObject::invokeMethod(self.data(), [self, line] {
            if (self)
                self->appendLog(line);
        }, Qt::QueuedConnection);
    };
    // Programs that cannot be stopped are reported as NotConnected, although no connection was
    // tried: that state leads to stoppedEarly(), while Failed would end the program.
    m_task.start(this, [options, running, log]() -> UpgradeOutcome {
        if (Status st = StopPrograms(running, options.stopGrace); !st)
            return {UpgradeOutcome::State::NotConnected, QStringLiteral("升级失败，请重试，原因：") + st.error()};
        return RunUpgrade(options.iniFile, options.installFolder, log);
    }, [this](const UpgradeOutcome &outcome) { showOutcome(outcome); });
}

void TfrmMainAuto::showOutcome(const UpgradeOutcome &outcome)
{
    const bool ends = outcome.state == UpgradeOutcome::State::Done || outcome.state == UpgradeOutcome::State::Failed;
    const auto icon = outcome.state == UpgradeOutcome::State::Done ? frame::MessageIcon::Information
                                                                    : frame::MessageIcon::Warning;
    // Shown before the signal, since main answers finished() by leaving the event loop.
    frame::ShowMessage({QStringLiteral("提示"), outcome.message, icon});
    if (ends)
        emit finished();
    else
        emit stoppedEarly();
}

} // namespace tvx::updater
