/*
 * Drives the update check window and the upgrade window as a user would, against a scratch
 * database and a loopback FTP server. Installation writes the ini settings both windows read, and
 * publish() adds the database row that offers a newer version. The tests show a window, wait for
 * its signal through a QSignalSpy, then check recorded messages, widgets and files. Spies are
 * created before show(), because they count only signals emitted after their construction.
 */
#include "LoopbackFtpServer.h"
#include "PublishedTree.h"
#include "shared/routines/PasswordScrambler.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"
#include "updater/forms/TfrmMainAuto.h"
#include "updater/forms/TfrmMainUpdateCheck.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tvx;
using namespace std::chrono_literals;
using tvx::test::PublishedTree;

namespace {

// Upper limit for each single wait, 20 seconds in milliseconds. The waits end as soon as their
// condition holds, so a generous value costs time only when a test fails.
constexpr int kLimitMs = 20000;

// Finds a button by its exact caption and returns nullptr if none matches. Hidden buttons are
// found too, so callers check visibility separately.
QPushButton *button(QWidget &window, const QString &text)
{
    for (QPushButton *b : window.findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// An installation whose customer C001 has a newer program published, with its update
// database on the test server and the loopback FTP server running.
struct Installation {
    test::ScratchCatalog catalog{"updw"};
    PublishedTree tree;
    // Declared after tree because its initializer calls tree.serverRoot(), and members are
    // initialized in declaration order. Destruction runs in reverse, so the server goes before the
    // folder it serves.
    test::LoopbackFtpServer server{tree.serverRoot()};

    Installation()
    {
        tree.useServer(server.endpoint());
        const db::ConnectionParams p = catalog.params();
        // With SQLite the Server entry holds the database file and no login is written. Other
        // kinds get host and port joined by a colon, plus database, user and the password in
        // scrambled form.
        if (p.kind == db::ServerKind::Sqlite) {
            tree.setIni("UpdateDB", "Server", p.sqliteFile);
        } else {
            tree.setIni("UpdateDB", "Server", p.host + ':' + QString::number(p.port));
            tree.setIni("UpdateDB", "Database", p.database);
            tree.setIni("UpdateDB", "User", p.user);
            tree.setIni("UpdateDB", "Password", frame::ScramblePassword(p.password));
        }
        // ClientNo and Version match the row written by publish() ('C001', 14). CurrVersion
        // V14.0.1 is below that row's V14.0.2, which makes the row an upgrade.
        tree.setIni("Main", "ClientNo", "C001");
        tree.setIni("Main", "Version", "14");
        tree.setIni("Main", "CurrVersion", "V14.0.1");
        tree.setIni("Main", "Currtime", "2000-01-01 00:00:00");
        // Starts without a folder to download, so a test that skips the check window has to set
        // path and filename itself.
        tree.setIni("update", "filename", "");
    }
    // Kept apart from the constructor so that a test can first run a check while the AutoDownLoad
    // table doesn't exist yet.
    void publish()
    {
        QVERIFY(catalog.connection().executeScript(
            "CREATE TABLE AutoDownLoad (ID INTEGER PRIMARY KEY, ClientNo VARCHAR(20), Version INTEGER, "
            "FilePath VARCHAR(200), FileName VARCHAR(100), VersionNo VARCHAR(50));"
            "INSERT INTO AutoDownLoad VALUES (1, 'C001', 14, 'pub', 'v14', 'V14.0.2')").ok());
    }
    updater::UpdaterOptions options() const { return {tree.iniFile(), tree.install(), 0ms, 200ms}; }
};

} // namespace

class tst_UpdateWindows : public QObject {
    Q_OBJECT

private slots:
    void newerProgramIsOfferedAndInstalled();
    void failedCheckCanBeRepeated();
    void runningProgramsAreStoppedOnlyWithConsent();
};

void tst_UpdateWindows::newerProgramIsOfferedAndInstalled()
{
    Installation inst;
    QVERIFY(inst.server.started());
    inst.publish();
    test::MessageRecorder messages;
    updater::TfrmMainUpdateCheck check(inst.options());
    updater::TfrmMainAuto upgrade(inst.options());
    // Stands in for the program's own wiring: the upgrade window stays hidden until the check
    // window asks for it, and showing it starts the upgrade.
    connect(&check, &updater::TfrmMainUpdateCheck::upgradeRequested, &upgrade, &QWidget::show);
    QSignalSpy checked(&check, &updater::TfrmMainUpdateCheck::checkFinished);
    QSignalSpy finished(&upgrade, &updater::TfrmMainAuto::finished);
    QCOMPARE(check.windowTitle(), QString("Tovex软件升级程序检查版本"));
    // isVisibleTo() is used because the window isn't shown yet; isVisible() would be false for
    // every child and prove nothing.
    QVERIFY(!check.findChild<QWidget *>("grpServer")->isVisibleTo(&check));

    check.show();
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, kLimitMs);
    QCOMPARE(messages.lastText(), QString("发现最新版本，可升级！"));
    QVERIFY(check.findChild<QWidget *>("grpServer")->isVisible());
    QCOMPARE(check.findChild<QLabel *>("lblServerVersion")->text(), QString("V14.0.2"));
    QVERIFY(!check.findChild<QWidget *>("lblBusy")->isVisible());
    QPushButton *now = button(check, "立即升级");
    QVERIFY(now && now->isVisible());

    QTest::mouseClick(now, Qt::LeftButton);
    // Checked without waiting, as mouseClick() delivers its events directly and the switch between
    // the windows must happen within the click.
    QVERIFY(!check.isVisible());
    QVERIFY(upgrade.isVisible());
    QCOMPARE(upgrade.windowTitle(), QString("Tovex自动升级程序"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kLimitMs);
    QCOMPARE(messages.lastText(), QString("升级完毕，请重新登录软件完成帐套升级!"));
    // Polled, so the test doesn't depend on the last log line already being displayed when
    // finished is received.
    QTRY_VERIFY(upgrade.logText().endsWith("升级完毕！"));
    QVERIFY(upgrade.logText().contains("文件:tovexback完毕!"));
    QCOMPARE(PublishedTree::read(inst.tree.install() + "tovexback"), PublishedTree::newProgram);
}

void tst_UpdateWindows::failedCheckCanBeRepeated()
{
    Installation inst;
    QVERIFY(inst.server.started());
    test::MessageRecorder messages;
    updater::TfrmMainUpdateCheck check(inst.options());
    QSignalSpy checked(&check, &updater::TfrmMainUpdateCheck::checkFinished);
    check.show();
    // publish() hasn't been called, so the query finds no table and the check must fail with a
    // message that offers a repeat.
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, kLimitMs);
    QVERIFY(messages.lastText().startsWith("检查失败，请重新检查，原因："));
    QPushButton *again = button(check, "重新检查");
    QVERIFY(again && again->isVisible());
    QVERIFY(!button(check, "立即升级")->isVisible());

    inst.publish();
    QTest::mouseClick(again, Qt::LeftButton);
    QVERIFY(!again->isVisible());
    // The spy keeps counting across both checks, so the repeated one brings it to 2.
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 2, kLimitMs);
    QCOMPARE(messages.lastText(), QString("发现最新版本，可升级！"));
    QVERIFY(button(check, "立即升级")->isVisible());
}

void tst_UpdateWindows::runningProgramsAreStoppedOnlyWithConsent()
{
    Installation inst;
    QVERIFY(inst.server.started());
    inst.publish();
    inst.tree.setIni("update", "path", "pub");
    inst.tree.setIni("update", "filename", "v14");
    // QFile::copy() also copies the permissions, so the copy can be executed. It has to run from
    // the installation folder to count as one of its programs.
    QVERIFY(QFile::copy("/bin/sleep", inst.tree.install() + "sleeper"));
    QProcess running;
    // Sleeps for 60 seconds, longer than any single 20-second wait.
    running.start(inst.tree.install() + "sleeper", {"60"});
    QVERIFY(running.waitForStarted());
    test::MessageRecorder messages;
    const QString question = "有相关软件未退出，需要先退出才能升级，是否强制退出";

    // Refusing must end the window through stoppedEarly, with the process alive and the old
    // program in place. The block destroys this window before the second attempt begins.
    messages.answer = frame::MessageAnswer::No;
    {
        updater::TfrmMainAuto declined(inst.options());
        QSignalSpy stopped(&declined, &updater::TfrmMainAuto::stoppedEarly);
        declined.show();
        QTRY_COMPARE_WITH_TIMEOUT(stopped.size(), 1, kLimitMs);
        QCOMPARE(messages.lastText(), question);
        QCOMPARE(running.state(), QProcess::Running);
        QCOMPARE(PublishedTree::read(inst.tree.install() + "tovexback"), PublishedTree::oldProgram);
    }

    messages.answer = frame::MessageAnswer::Yes;
    updater::TfrmMainAuto accepted(inst.options());
    QSignalSpy finished(&accepted, &updater::TfrmMainAuto::finished);
    accepted.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kLimitMs);
    // The last text is the completion message by now, so the question is counted over all recorded
    // texts: once per window, 2 in total.
    QVERIFY(messages.texts().count(question) == 2);
    QCOMPARE(messages.lastText(), QString("升级完毕，请重新登录软件完成帐套升级!"));
    // QProcess updates its state while events are processed, so the exit may be noticed slightly
    // after the upgrade has finished.
    QTRY_COMPARE_WITH_TIMEOUT(running.state(), QProcess::NotRunning, kLimitMs);
    QCOMPARE(PublishedTree::read(inst.tree.install() + "tovexback"), PublishedTree::newProgram);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class definition.
QTEST_MAIN(tst_UpdateWindows)
#include "tst_updatewindows_db.moc"
