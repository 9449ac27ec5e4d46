/*
 * Opens one SQLite book twice, has the first connection hold a transaction, and lets the second
 * ask for its own, to see that BookLockNotice shows its window during the wait and takes it away
 * afterwards. The wait has to let events through: the zero-delay timer that commits the first
 * transaction runs inside it.
 */
#include "backoffice/frame/forms/desk/BookLockNotice.h"
#include "backoffice/frame/forms/desk/TfrmMsg.h"

#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "support/MessageRecorder.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tvx;

class tst_BookLockNotice : public QObject {
    Q_OBJECT

private slots:
    void aWriterWaitingForAnotherWorkstationShowsTheBusyNotice();

private:
    // The notice's window writes its entry to the operation log; without a book that fails.
    test::MessageRecorder m_messages;
};

void tst_BookLockNotice::aWriterWaitingForAnotherWorkstationShowsTheBusyNotice()
{
    QTemporaryDir dir;
    db::ServerParams p;
    p.kind = db::ServerKind::Sqlite;
    p.dataFolder = dir.path();
    const db::Server server(p);
    QVERIFY(server.create(QStringLiteral("Shop1")));
    auto other = server.connect(QStringLiteral("Shop1"));
    auto self = server.connect(QStringLiteral("Shop1"));
    QVERIFY(other && self);
    QVERIFY((*other)->begin());

    frame::BookLockNotice lockNotice;
    bool shownWhileWaiting = false;
    // Runs once the wait lets events through: the other workstation then finishes.
    QTimer::singleShot(0, this, [&] {
        shownWhileWaiting = lockNotice.notice() && lockNotice.notice()->isVisible();
        QVERIFY((*other)->commit());
    });
    // Returns only after the timer callback has committed for the other side, so shownWhileWaiting
    // is already set when it is checked below.
    const Status begun = (*self)->begin();
    QVERIFY2(begun.ok(), qPrintable(begun.error()));
    QVERIFY(shownWhileWaiting);
    QVERIFY(!lockNotice.notice());
    QVERIFY((*self)->rollback());
}

QTEST_MAIN(tst_BookLockNotice)
#include "tst_booklocknotice.moc"
