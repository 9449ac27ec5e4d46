// The book-administration windows driven as an operator uses them: backup and restore, the
// scheduled backup, the operation log and the upgrade-package builder.

#include "backoffice/frame/forms/admin/AdminWindows.h"
#include "backoffice/frame/forms/admin/BackupScheduler.h"
#include "backoffice/frame/forms/admin/MessageNotice.h"
#include "backoffice/frame/forms/admin/TfrmAutoBackUp.h"
#include "backoffice/frame/forms/admin/TfrmBackUp.h"
#include "backoffice/frame/forms/admin/TfrmCreateUpgrade.h"
#include "backoffice/frame/forms/admin/TfrmDataBaseRestore.h"
#include "backoffice/frame/forms/admin/TfrmShowMessage.h"
#include "backoffice/frame/forms/admin/TfrmSystemLog.h"
#include "backoffice/frame/forms/admin/TfrmVesionInput.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/books/BackupSchedule.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "platform/grid/DataGrid.h"
#include "support/BookSession.h"
#include "support/ModalDriver.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QTimer>

#include <memory>

using namespace tvx;

// Each test gets a freshly opened book with the administrator and a clerk. The two temporary
// folders last for the whole run, so files written by one test are still there for the next.
class tst_AdminWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void backupThenRestoreBringsTheBookBackAndEndsTheProgram();
    void aFileThatIsNoBackupOfABookIsRefused_data();
    void aFileThatIsNoBackupOfABookIsRefused();
    void theScheduleWindowStoresAWeeklyScheduleInATableItMakes();
    void theSchedulePathIsChecked_data();
    void theSchedulePathIsChecked();
    void theBackupTimerBacksUpTheOpenBookWhenItsSlotHasCome();
    void theLogIsSearchedAndClearedOnlyByTheAdministrator();
    void theLogSortsByItsTitlesAndKeepsTheSortOverASearch();
    void versionsAreAddedThroughTheVersionDialogAndSaved();
    void theMenuNamesOpenTheWindows();
    void aLongStepShowsItsTextsInOneMessageWindow();

private:
    // Asks the data module each time, because a restore may leave it with another connection than
    // before.
    db::Connection &db() { return frame::DMFM().PADOConnetion1(); }
    // Ends the run when the control is missing, so callers can use the result without a null check
    // and a renamed control is named in the output.
    template <typename T>
    T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // click() does nothing on a disabled button, so a test that presses one sees no effect and no
    // error.
    void click(QWidget &w, const char *button) { child<QPushButton>(w, button)->click(); }
    void type(QWidget &w, const char *editor, const QString &text)
    {
        auto *e = child<QLineEdit>(w, editor);
        e->clear();
        QTest::keyClicks(e, text);
    }
    // Gives an empty list when the query fails; the tests compare with users that must be there,
    // so that can't pass unnoticed.
    QStringList operators() { return db().queryTexts(QStringLiteral("SELECT UserCode FROM JBUser ORDER BY UserCode")).valueOr({}); }
    // Restores through the window; true when it ended the program.
    bool restore(const QString &file)
    {
        frame::TfrmDataBaseRestore window;
        bool ended = false;
        // Replaces the program's end with a flag. The test can then go on after a successful
        // restore and look into the book.
        window.setProgramEnd([&ended] { ended = true; });
        window.show();
        type(window, "edtFileName", file);
        click(window, "btnRestore");
        return ended;
    }
    // Changes only the context, which is enough for the windows that ask who is working; no
    // password is involved.
    void logIn(const char *code, const char *name)
    {
        frame::context().CurrentUserCode = QString::fromLatin1(code);
        frame::context().CurrentUserName = QString::fromLatin1(name);
    }

    // The program's home during the run, set in TOVEX_HOME.
    QTemporaryDir m_home;
    // Holds the backups and foreign files; the tests keep apart by using different names in it.
    QTemporaryDir m_files;
    test::BookSession m_book;
};

void tst_AdminWindows::initTestCase()
{
    qputenv("TOVEX_HOME", m_home.path().toUtf8());
    frame::DMFM().setServer(test::testServerParams());
}

// The status of each step is checked with its error text, so that a book that didn't open is
// reported here and not as a strange failure in the test.
void tst_AdminWindows::init()
{
    const Status opened = m_book.open(QStringLiteral("admw"),
                                      QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('002', 'clerk', 'Clerk')"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    const Status started = m_book.startTest();
    QVERIFY2(started.ok(), qPrintable(started.error()));
    frame::LoginContext &login = frame::context();
    // The session opens the database, but the windows show and log what the context says, so the
    // name and the title are filled in here.
    login.CurrentDBName = m_book.catalog().name();
    login.CurrentAccountName = QStringLiteral("Shop book");
}

void tst_AdminWindows::cleanup()
{
    m_book.endTest();
    m_book.close();
}

void tst_AdminWindows::cleanupTestCase() { qunsetenv("TOVEX_HOME"); }

// Backs up the book, changes it and restores it. The user added in between is the proof: he must
// be gone afterwards.
void tst_AdminWindows::backupThenRestoreBringsTheBookBackAndEndsTheProgram()
{
    const QString file = m_files.filePath(QStringLiteral("book.dat"));
    frame::TfrmBackUp backup;
    backup.show();
    QCOMPARE(child<QLabel>(backup, "lblAccountName")->text(), QStringLiteral("Shop book"));
    type(backup, "edtFileName", file);
    click(backup, "btnBackup");
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Account book backup succeed!"));
    QVERIFY(QFile::exists(file));
    QVERIFY2(backup.isVisible(), "the window stays open");

    QVERIFY(db().execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('003', 'later', 'Later')")));
    // Forgets the message about the backup, so that the texts read below come from the restore
    // alone.
    m_book.messages().messages.clear();
    QVERIFY(restore(file));
    const QStringList shown = m_book.messages().texts();
    QVERIFY2(shown.last().startsWith(QStringLiteral("Account book restored successfully!")), qPrintable(shown.join('|')));
    // Read through the data module, which shows that the book is not only back but open again.
    QCOMPARE(operators(), QStringList({QStringLiteral("clerk"), QStringLiteral("system")}));
    // The entry is found in the restored book, so the exit is logged after the data has been
    // replaced; one written earlier would have been lost with the old data.
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent = 'exit system'"))->toInt(), 1);
}

void tst_AdminWindows::aFileThatIsNoBackupOfABookIsRefused_data()
{
    QTest::addColumn<bool>("postgresArchive");
    QTest::newRow("an SQLite file of other tables") << false;
    QTest::newRow("a PostgreSQL archive of another database") << true;
}

// A file can be a proper database and still not be an account book. The restore has to notice this
// and leave the open book untouched.
void tst_AdminWindows::aFileThatIsNoBackupOfABookIsRefused()
{
    QFETCH(bool, postgresArchive);
    const QString file = m_files.filePath(QStringLiteral("foreign.dat"));
    if (postgresArchive) {
        // With SQLite there is no archive to make, so this row is left out.
        if (!test::usePostgres())
            QSKIP("only a PostgreSQL server writes archives");
        test::ScratchCatalog other(QStringLiteral("admfor"));
        QVERIFY(other.connection().executeScript(QStringLiteral("CREATE TABLE Other (Id INTEGER)")));
        QVERIFY(frame::DMFM().server().backup(other.name(), file));
    } else {
        // The connection lives only in this branch and is closed before the restore reads the
        // file.
        db::ConnectionParams params;
        params.sqliteFile = file;
        params.createIfMissing = true;
        db::Connection foreign(params);
        QVERIFY(foreign.open());
        QVERIFY(foreign.executeScript(QStringLiteral("CREATE TABLE Other (Id INTEGER)")));
    }
    // A mark made after the usual set-up: if the book had been replaced, this user would be
    // missing at the end.
    QVERIFY(db().execute(QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName) VALUES ('003', 'later', 'Later')")));

    // Started beforehand, since the restore has to stop the book's timers and, after a failure,
    // set them going again.
    frame::BackupScheduler backups;
    backups.start();
    QVERIFY(!restore(file));
    QVERIFY2(backups.isActive(), "the book's timers run again after a failed restore");
    const QString shown = m_book.messages().texts().join('|');
    QVERIFY2(shown.contains(QStringLiteral("is not a backup of an account book")), qPrintable(shown));
    // The failure is reported once and as the last message, together with its reason.
    QCOMPARE(m_book.messages().texts().filter(QStringLiteral("restored unsuccessfully")).size(), 1);
    QVERIFY(m_book.messages().texts().last().startsWith(QStringLiteral("Account book restored unsuccessfully!Reason: ")));
    QVERIFY2(operators().contains(QStringLiteral("later")), "the book is as it was, and open again");
}

// Stores a weekly schedule, then opens the window again, checks that it shows the same and changes
// it to a stopped daily one.
void tst_AdminWindows::theScheduleWindowStoresAWeeklyScheduleInATableItMakes()
{
    // Imitates a book without the table. Just showing the window has to create it, which the count
    // below proves by not failing.
    QVERIFY(db().executeScript(QStringLiteral("DROP TABLE XTBackUp")));
    {
        frame::TfrmAutoBackUp window;
        window.show();
        QVERIFY(db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTBackUp")));
        child<QTimeEdit>(window, "tmeBackTime")->setTime(QTime(21, 30));
        type(window, "edtPath", m_files.path() + QStringLiteral("/"));
        QVERIFY2(!child<QRadioButton>(window, "rbMonday")->isEnabled(), "the weekday is for weekly backups only");
        child<QRadioButton>(window, "rbEveryWeek")->click();
        // Choosing the weekly backup picks Sunday, so a weekday is always set before the operator
        // changes it.
        QVERIFY(child<QRadioButton>(window, "rbSunday")->isChecked());
        child<QRadioButton>(window, "rbThursday")->click();
        click(window, "btnOK");
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }
    auto row = db().query(QStringLiteral("SELECT BackType, BackNum, used, PathFile FROM XTBackUp"));
    QVERIFY(row);
    QCOMPARE(row->rowCount(), 1);
    // Weekly on Thursday is stored as BackType 8 with BackNum 16. The second save further down
    // shows a daily backup as 4 with 1.
    QCOMPARE(row->value(QStringLiteral("BackType")).toInt(), 8);
    QCOMPARE(row->value(QStringLiteral("BackNum")).toInt(), 16);
    QCOMPARE(row->value(QStringLiteral("used")).toInt(), 1);

    // A new window reads everything from the table, as nothing is left of the first one.
    frame::TfrmAutoBackUp again;
    again.show();
    QVERIFY(child<QRadioButton>(again, "rbEveryWeek")->isChecked());
    QVERIFY(child<QRadioButton>(again, "rbThursday")->isChecked());
    QCOMPARE(child<QTimeEdit>(again, "tmeBackTime")->time(), QTime(21, 30));
    child<QRadioButton>(again, "rbEveryDay")->click();
    // Stopping keeps the schedule and only turns its used column to 0.
    child<QCheckBox>(again, "chkStop")->click();
    click(again, "btnOK");
    row = db().query(QStringLiteral("SELECT BackType, BackNum, used FROM XTBackUp"));
    QCOMPARE(row->value(QStringLiteral("BackType")).toInt(), 4);
    QCOMPARE(row->value(QStringLiteral("BackNum")).toInt(), 1);
    QCOMPARE(row->value(QStringLiteral("used")).toInt(), 0);
}

// Two paths are refused outright. The third, a bare name, brings a question that the test answers
// with No, which has to count as a refusal too.
void tst_AdminWindows::theSchedulePathIsChecked_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("saved");
    QTest::newRow("empty") << QString() << QStringLiteral("请输入备份路径名！") << false;
    QTest::newRow("missing folder") << QStringLiteral("/nonexistent-tovex/bak") << QStringLiteral("您输入的文件路径不存在！") << false;
    QTest::newRow("bare name, declined") << QStringLiteral("nightly")
                                         << QStringLiteral("你没有选择路径，系统将保存到默认的数据库备份目录，是否继续？") << false;
}

void tst_AdminWindows::theSchedulePathIsChecked()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    QFETCH(bool, saved);
    m_book.messages().answer = frame::MessageAnswer::No;
    frame::TfrmAutoBackUp window;
    window.show();
    type(window, "edtPath", path);
    click(window, "btnOK");
    QCOMPARE(m_book.messages().lastText(), message);
    QVERIFY(window.isVisible());
    // The table holds no schedule at the start, so a row in it can only come from this window.
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTBackUp"))->toInt() == 1, saved);
}

// Goes through the life of one daily slot: passed before the schedule existed, due, running and
// done.
void tst_AdminWindows::theBackupTimerBacksUpTheOpenBookWhenItsSlotHasCome()
{
    const auto now = frame::GetServerTime(db());
    QVERIFY(now);
    frame::BackupScheduleRow daily;
    // Two minutes before the server's time, because the schedule is measured against the server's
    // clock and not this machine's.
    daily.BackTime = now->time().addSecs(-120);
    daily.PathFile = m_files.filePath(QStringLiteral("auto"));
    QVERIFY(frame::SaveBackupSchedule(db(), m_book.catalog().name(), daily));
    frame::BackupScheduler timer;
    timer.check();
    QVERIFY2(QDir(daily.PathFile).isEmpty(), "the slot passed before the schedule was stored");

    // Without a last backup the slot that was passed over above counts as missed, and the next
    // check has to make it up.
    QVERIFY(db().execute(QStringLiteral("UPDATE XTBackUp SET LastBackUp = NULL")));
    QSignalSpy started(&timer, &frame::BackupScheduler::backupStarted);
    QSignalSpy finished(&timer, &frame::BackupScheduler::backupFinished);
    timer.check();
    // The backup runs on a worker; the program's connection is free meanwhile.
    QCOMPARE(started.size(), 1);
    QVERIFY(db().scalar(QStringLiteral("SELECT COUNT(*) FROM JBUser")));
    // A second check while the worker is busy must not start another backup; the count of started
    // signals is still 1 at the end.
    timer.check();
    // The signal may have arrived already. Waiting then would be for a second one that doesn't
    // come, so the spy is looked at first.
    QVERIFY(finished.size() == 1 || finished.wait(30000));
    QCOMPARE(finished.first().at(1).toBool(), true);
    QCOMPARE(started.size(), 1);
    // An SQLite backup has its checksum file beside it.
    const auto backups = [&] {
        QStringList files = QDir(daily.PathFile).entryList(QDir::Files);
        files.removeIf([](const QString &name) { return name.endsWith(QLatin1String(".sum")); });
        return files;
    };
    const QStringList files = backups();
    QCOMPARE(files.size(), 1);
    QVERIFY2(files.first().startsWith(m_book.catalog().name() + QLatin1Char('_')), qPrintable(files.first()));
    // The slot is done by now, so this check neither adds a file nor writes a second log entry.
    timer.check();
    QCOMPARE(backups().size(), 1);
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent LIKE 'Auto BackUp:%'"))->toInt(), 1);
}

// Searches one day, then tries to clear the log first as the clerk and then as the administrator.
void tst_AdminWindows::theLogIsSearchedAndClearedOnlyByTheAdministrator()
{
    // The last second of the day: the search up to 1 March has to include the whole of that day.
    QVERIFY(db().execute(QStringLiteral("INSERT INTO XTUserLog (ActionDate, Computer, UserNo, ActionContent) "
                                        "VALUES (:d, 'PC-A', 'Bob', 'Enter Goods Module')"),
                         {{"d", QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59))}}));
    frame::TfrmSystemLog window;
    window.show();
    const int all = window.entries().rowCount();
    // More than the entry added here, so that the search below really has something to leave out.
    QVERIFY(all >= 2);
    child<QDateEdit>(window, "dtpDateFrom")->setDate(QDate(2026, 3, 1));
    child<QDateEdit>(window, "dtpDateTo")->setDate(QDate(2026, 3, 1));
    click(window, "btnSearch");
    QCOMPARE(window.entries().rowCount(), 1);

    logIn("clerk", "Clerk");
    click(window, "btnClear");
    QCOMPARE(m_book.messages().lastText(), QString::fromLatin1(frame::OnlyAdministratorText));
    // The refused clearing left the entry where it was.
    QCOMPARE(window.entries().rowCount(), 1);

    logIn("system", "Administrator");
    click(window, "btnClear");
    QCOMPARE(window.entries().rowCount(), 0);
    // The clearing writes an entry of its own, so the log still tells who emptied it.
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent LIKE 'Clear log%'"))->toInt(), 1);

    // The editor's lowest date stands for no date chosen, and the search refuses it.
    child<QDateEdit>(window, "dtpDateFrom")->setDate(child<QDateEdit>(window, "dtpDateFrom")->minimumDate());
    click(window, "btnSearch");
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Plear choose the beginning date!"));
}

void tst_AdminWindows::theLogSortsByItsTitlesAndKeepsTheSortOverASearch()
{
    // Neither in order of name nor of date. In the order of insertion the first of March would
    // give Bob, Cid, Abe, so a lost sort shows up in the last check.
    const struct {
        const char *user;
        int day;
    } entries[] = {{"Bob", 1}, {"Ann", 2}, {"Cid", 1}, {"Abe", 1}};
    for (const auto &e : entries)
        QVERIFY(db().execute(QStringLiteral("INSERT INTO XTUserLog (ActionDate, Computer, UserNo, ActionContent) "
                                            "VALUES (:d, 'PC-A', :u, 'Enter Goods Module')"),
                             {{"d", QDateTime(QDate(2026, 3, e.day), QTime(9, 0))}, {"u", QString::fromLatin1(e.user)}}));
    frame::TfrmSystemLog window;
    window.show();
    // The titles have their final positions only once the window is laid out and on the screen,
    // and the click is aimed by them.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto users = [&window] {
        QStringList shown;
        for (int row = 0; row < window.entries().rowCount(); ++row)
            shown << window.entries().value(row, QStringLiteral("UserNo")).toString();
        return shown;
    };
    QHeaderView *titles = child<grid::DataGrid>(window, "dbgLog")->view()->horizontalHeader();
    const int userColumn = 2;
    // The click goes to the header's viewport, in whose coordinates the section position is given,
    // and hits the middle of the title, away from the edges that resize a column.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(userColumn) + titles->sectionSize(userColumn) / 2,
                             titles->height() / 2));
    // Administrator is not among the four inserted; his entry was already in the log.
    QCOMPARE(users(), QStringList({"Abe", "Administrator", "Ann", "Bob", "Cid"}));

    child<QDateEdit>(window, "dtpDateFrom")->setDate(QDate(2026, 3, 1));
    child<QDateEdit>(window, "dtpDateTo")->setDate(QDate(2026, 3, 1));
    click(window, "btnSearch");
    // Ann is gone with the second of March and Administrator with his own date, while the rest are
    // still sorted by name.
    QCOMPARE(users(), QStringList({"Abe", "Bob", "Cid"}));
}

// Adds a version through the dialog, saves it, then deletes it again without saving.
void tst_AdminWindows::versionsAreAddedThroughTheVersionDialogAndSaved()
{
    QDir home(m_home.path());
    QVERIFY(home.mkpath(QStringLiteral("Temp")));
    // The three script files are expected in the Temp folder of the program's home; their contents
    // don't matter here.
    for (const char *name : {"Table.txt", "ProcedureView.txt", "Description.txt"}) {
        QFile f(home.filePath(QStringLiteral("Temp/") + QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("SELECT 1");
    }
    frame::TfrmCreateUpgrade window;
    window.show();
    QCOMPARE(window.versions().rowCount(), 5);
    QStringList refusals;
    const test::ModalRun dialog = test::whenModal<frame::TfrmVesionInput>([&](frame::TfrmVesionInput *input) {
        QCOMPARE(child<QLineEdit>(*input, "edtLastVersion")->text(), QStringLiteral("14.05"));
        // The same number as the last version is refused, as a new one has to be greater.
        type(*input, "edtVersion", QStringLiteral("14.05"));
        click(*input, "btnOK");
        refusals << m_book.messages().lastText();
        // Accepted because versions are compared as numbers: 14.1 is 14.10 and so lies above
        // 14.05, although 1 is less than 5.
        type(*input, "edtVersion", QStringLiteral("14.1"));
        click(*input, "btnOK");
    });
    click(window, "btnNew");
    QVERIFY(dialog.ran());
    QCOMPARE(refusals, QStringList({QStringLiteral("本次版本号必须大于上一次版本号！")}));
    QCOMPARE(window.versions().rowCount(), 6);
    click(window, "btnSave");
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("保存成功！"));

    // The row disappears from the grid only. Quitting without a save leaves 14.1 in the table, as
    // the last check shows.
    click(window, "btnDelete");
    QCOMPARE(window.versions().rowCount(), 5);
    click(window, "btnQuit");
    QCOMPARE(db().scalar(QStringLiteral("SELECT MAX(CurrVersion) FROM XTUpgrade"))->toDouble(), 14.1);
}

// The menu finds its windows by these names, so a missing registration would show up only when an
// operator picks the entry.
void tst_AdminWindows::theMenuNamesOpenTheWindows()
{
    frame::RegisterAdminWindows();
    for (const char *name : {"TfrmBackUp", "TfrmDataBaseRestore", "TfrmAutoBackUp", "TfrmSystemLog", "TfrmCreateUpgrade", "TfrmAbout"})
        QVERIFY2(frame::ModuleRegistry::instance().contains(QString::fromLatin1(name)), name);
    // A plain clerk without any rights, so the last check proves that this window asks for none.
    logIn("clerk", "Clerk");
    std::unique_ptr<frame::TfrmRoot> about(frame::ModuleRegistry::instance().create(QStringLiteral("TfrmAbout"), nullptr));
    about->show();
    QCOMPARE(child<QLabel>(*about, "lblEdition")->text(), QStringLiteral("Edition:Clothes"));
    QCOMPARE(child<QLabel>(*about, "lblVersion")->text(), QStringLiteral("Version:V14.05"));
    QVERIFY2(!about->OpNoViewRight(), "every operator may see it");
}

// The notice is called again and again with new texts during a long step, and an empty text ends
// it.
void tst_AdminWindows::aLongStepShowsItsTextsInOneMessageWindow()
{
    // Asks the application for its windows each time, so a second window or one left behind would
    // be counted.
    const auto windows = [] {
        QList<frame::TfrmShowMessage *> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *message = qobject_cast<frame::TfrmShowMessage *>(w))
                shown << message;
        return shown;
    };
    frame::MessageNotice notice;
    notice(QStringLiteral("Creating the Default Account,Please wait for a moment ......"));
    QCOMPARE(windows().size(), 1);
    frame::TfrmShowMessage *shown = windows().first();
    QVERIFY(shown->isVisible());
    QVERIFY(shown->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A notice is handed on by value, so a copy has to write into the same window and not open its
    // own.
    frame::MessageNotice copy = notice;
    copy(QStringLiteral("Upgrading........."));
    QCOMPARE(shown->lblMsg()->text(), QStringLiteral("Upgrading........."));
    QCOMPARE(windows().size(), 1);
    // The window must be destroyed right away and not merely hidden, or it would still be in the
    // list. The pointer taken above is not valid after this.
    notice(QString());
    QVERIFY(windows().isEmpty());
}

QTEST_MAIN(tst_AdminWindows)
#include "tst_adminwindows_db.moc"
