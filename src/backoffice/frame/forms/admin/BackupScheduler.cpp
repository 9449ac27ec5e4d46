#include "backoffice/frame/forms/admin/BackupScheduler.h"

#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/routines/books/BackupSchedule.h"
#include "backoffice/frame/routines/books/BookTimers.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"

#include <QTimer>

namespace tvx::frame {

namespace {

constexpr int CheckIntervalMs = 30 * 1000;

} // namespace

BackupScheduler::BackupScheduler(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(CheckIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &BackupScheduler::check);
    AddBookTimer(m_timer);
}

void BackupScheduler::start() { m_timer->start(); }

bool BackupScheduler::isActive() const { return m_timer->isActive(); }

void BackupScheduler::check()
{
    TDMFM &dm = DMFM();
    if (!dm.hasServer() || !dm.hasConnection() || !dm.PADOConnetion1().isOpen())
        return;
    const LoginContext &login = context();
    if (login.CurrentDBName.isEmpty() || login.CurrentUserName.isEmpty())
        return;
    db::Connection &connection = dm.PADOConnetion1();
    // A timer never interrupts the operator's own transaction.
    if (connection.inTransaction())
        return;
    const auto now = GetServerTime(connection);
    if (!now)
        return;
    ShowLogFailure(RunDueBackup(dm.server(), connection, login.CurrentDBName, login.CurrentUserName, *now).log);
}

} // namespace tvx::frame
