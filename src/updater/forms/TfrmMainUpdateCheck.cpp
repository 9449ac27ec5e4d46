/*
 * Shows the installed version and runs the version check in the background, after the same kind of
 * start delay as the upgrade window. Control goes from the first show to the timer, to startCheck
 * on a worker thread, and back to showOutcome on the window's thread, which reveals the widgets
 * that fit the result. A failed check offers a retry through the same timer; a newer version
 * offers the upgrade, which this window only requests by a signal.
 */
#include "updater/forms/TfrmMainUpdateCheck.h"

#include "shared/routines/MessageBoxes.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::updater {

TfrmMainUpdateCheck::TfrmMainUpdateCheck(UpdaterOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("frmMainUpdateCheck"));
    setWindowTitle(QStringLiteral("Tovex软件升级程序检查版本"));
    auto *layout = new QVBoxLayout(this);
    auto *notice = new QLabel(QStringLiteral("重要提示：升级请注意以下事项\n  1、请务必先备份数据\n  2、前台零售数据请务必先上传\n"
                                             "  3、请您先备份好旧版本软件，以免升级失败而无法恢复\n  4、升级前请先退出所有相关软件"));
    layout->addWidget(notice);

    // Read once while the window is built; a repeated check does not refresh these three labels.
    const InstalledVersion installed = ReadInstalledVersion(m_options.iniFile);
    auto *current = new QFormLayout;
    current->addRow(QStringLiteral("当前客户编号："), new QLabel(installed.clientNo));
    current->addRow(QStringLiteral("当前版本："), new QLabel(installed.currVersion));
    current->addRow(QStringLiteral("当前修改时间："), new QLabel(installed.currTime));
    layout->addLayout(current);

    m_busy = new QLabel(QStringLiteral("正在检查服务器版本，请稍侯................."));
    m_busy->setObjectName(QStringLiteral("lblBusy"));
    m_animation = new QProgressBar;
    // An empty range makes Qt show a moving busy bar, as the length of the check is not known.
    m_animation->setRange(0, 0);
    m_animation->setTextVisible(false);
    layout->addWidget(m_busy);
    layout->addWidget(m_animation);

    m_server = new QGroupBox(QStringLiteral("服务器版本"));
    m_server->setObjectName(QStringLiteral("grpServer"));
    auto *server = new QFormLayout(m_server);
    m_serverVersion = new QLabel;
    m_serverVersion->setObjectName(QStringLiteral("lblServerVersion"));
    m_serverTime = new QLabel;
    m_serverTime->setObjectName(QStringLiteral("lblServerTime"));
    server->addRow(QStringLiteral("版本："), m_serverVersion);
    server->addRow(QStringLiteral("修改时间："), m_serverTime);
    // Stays hidden until a check returns Newer, because its two labels have no text before that.
    m_server->hide();
    layout->addWidget(m_server);

    auto *buttons = new QHBoxLayout;
    m_again = new QPushButton(QStringLiteral("重新检查"));
    m_upgrade = new QPushButton(QStringLiteral("立即升级"));
    m_again->hide();
    m_upgrade->hide();
    buttons->addStretch();
    buttons->addWidget(m_again);
    buttons->addWidget(m_upgrade);
    layout->addLayout(buttons);

    m_timer.setSingleShot(true);
    m_timer.setInterval(m_options.startDelay);
    connect(&m_timer, &QTimer::timeout, this, &TfrmMainUpdateCheck::startCheck);
    // A retry waits the full start delay again. The button disappears at once, so it cannot be
    // clicked again during the wait or the check; another failure brings it back.
    connect(m_again, &QPushButton::clicked, this, [this] {
        m_again->hide();
        m_timer.start();
    });
    // This window hides before the signal goes out, and main answers the signal by showing the
    // upgrade window.
    connect(m_upgrade, &QPushButton::clicked, this, [this] {
        hide();
        emit upgradeRequested();
    });
}

void TfrmMainUpdateCheck::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        m_timer.start();
    }
}

void TfrmMainUpdateCheck::startCheck()
{
    // Copied so that the worker holds its own string and needs nothing from the window while it
    // runs.
    const QString iniFile = m_options.iniFile;
    m_task.start(this, [iniFile] { return RunUpdateCheck(iniFile); },
                 [this](const CheckOutcome &outcome) { showOutcome(outcome); });
}

void TfrmMainUpdateCheck::showOutcome(const CheckOutcome &outcome)
{
    // Newer is the one state that reveals the upgrade button, and Failed the one that reveals the
    // retry button.
    switch (outcome.state) {
    case CheckOutcome::State::Failed:
        m_again->show();
        frame::ShowMessage({QStringLiteral("提示"), outcome.message, frame::MessageIcon::Warning});
        break;
    case CheckOutcome::State::UpToDate:
        frame::ShowMessage({QStringLiteral("提示"), outcome.message});
        break;
    case CheckOutcome::State::Newer:
        m_busy->hide();
        m_animation->hide();
        m_serverVersion->setText(outcome.serverVersion);
        m_serverTime->setText(outcome.serverTime);
        m_server->show();
        m_upgrade->show();
        frame::ShowMessage({QStringLiteral("提示"), outcome.message});
        break;
    }
    // Emitted for whichever state was handled, after its message, so a listener finds the widgets
    // already updated.
    emit checkFinished();
}

} // namespace tvx::updater
