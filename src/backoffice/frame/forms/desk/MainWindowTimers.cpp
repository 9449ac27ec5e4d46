/*
 * Runs the main window's two periodic jobs. startForBook decides for the open book whether the
 * message poll runs and starts the balance timer; each poll tick then turns unread messages into
 * notices, while the balance timer calls back into runDailyBalance. The flag m_pollFailed links
 * the ticks to later starts.
 */
#include "backoffice/frame/forms/desk/MainWindowTimers.h"

#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/desk/TfrmOARec.h"
#include "backoffice/frame/routines/books/BookTimers.h"
#include "backoffice/frame/routines/desk/AutoBalanceTimer.h"
#include "backoffice/frame/routines/desk/OfficeMessages.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/ProgramFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace tvx::frame {

namespace {

void runDailyBalance(const QTime &configured)
{
    // The balance routine is asked for at each run, not kept from construction. With none set, the
    // missed balance is logged instead, which needs a connection; without one nothing happens.
    if (const AutoBalanceTimer::Balance &balance = AutoDailyBalance())
        balance(configured);
    else if (DMFM().hasConnection())
        ShowLogFailure(LogAutoBalanceNotBuilt(DMFM().PADOConnetion1(), context().CurrentUserName, configured));
}

} // namespace

MainWindowTimers::MainWindowTimers(QWidget &main)
    : QObject(&main), m_main(main), m_poll(new QTimer(this)),
      m_balance(new AutoBalanceTimer(context(), AutoIniPath(), runDailyBalance, this))
{
    setObjectName(QStringLiteral("mainWindowTimers"));
    m_poll->setObjectName(QStringLiteral("Timer1"));
    m_poll->setInterval(1000);
    connect(m_poll, &QTimer::timeout, this, &MainWindowTimers::pollOfficeMessages);
    AddBookTimer(m_poll);
}

void MainWindowTimers::startForBook(const QDateTime &now)
{
    m_balance->start(now);
    // m_pollFailed is not reset here, so changing to another book does not revive a failed poll.
    // The stop matters when the previous book used messages and the new one does not.
    if (context().USeOA && !m_pollFailed)
        m_poll->start();
    else
        m_poll->stop();
}

void MainWindowTimers::pollOfficeMessages()
{
    // A missing connection is treated as a failed poll, so a single tick without one also ends
    // polling.
    const auto messages = DMFM().hasConnection()
                              ? TakeUnreadOfficeMessages(DMFM().PADOConnetion1(), context().CurrentUserNo,
                                                         QDateTime::currentDateTime())
                              : Result<QList<OfficeMessage>>::failure(QString());
    if (!messages) {
        m_pollFailed = true;
        m_poll->stop();
        return;
    }
    QScreen *screen = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    // If no screen can be found, notices are placed within a 1024 x 768 area.
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    for (const OfficeMessage &message : *messages) {
        auto *notice = new TfrmOARec(&m_main);
        notice->setMessage(message);
        notice->popUp(desktop);
    }
}

} // namespace tvx::frame
