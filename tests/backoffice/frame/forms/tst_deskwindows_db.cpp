// The workbench driven as operators use it: internal messages sent, polled and popped up,
// the automatic daily balance timer, the bulletin board and the personal memos with their
// owners, and the Easy Desktop with its lists and drill-downs.

#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/desk/DeskChart.h"
#include "backoffice/frame/forms/desk/DeskWindows.h"
#include "backoffice/frame/forms/desk/DeskGroup.h"
#include "backoffice/frame/forms/desk/MainWindowTimers.h"
#include "backoffice/frame/forms/desk/TfrmAfficheEdit.h"
#include "backoffice/frame/forms/desk/TfrmAfficheInfo.h"
#include "backoffice/frame/forms/desk/TfrmFZMemory.h"
#include "backoffice/frame/forms/desk/TfrmFZMemoryEdit.h"
#include "backoffice/frame/forms/desk/TfrmMainDock.h"
#include "backoffice/frame/forms/desk/TfrmOARec.h"
#include "backoffice/frame/forms/desk/TfrmOASend.h"
#include "backoffice/frame/forms/desk/TfrmQryOAMSG.h"
#include "backoffice/frame/forms/main/TfrmMain.h"
#include "backoffice/frame/routines/desk/AutoBalanceTimer.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frame/routines/desk/OfficeMessages.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/forms/PartyModuleFixture.h"

#include "platform/db/Connection.h"
#include "support/BookSession.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace tvx;
using frame::TfrmMainDock;

// Each test gets its own book through m_book, while the data module's connection and the login
// context are shared by the whole program. The windows under test read both, so a test changes the
// operator or a setting in the context before it opens the window concerned. The helpers below
// write rows straight into the tables, without the edit windows, so that dates and owners can be
// chosen freely.
class tst_DeskWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void theMainWindowOpensTheDesktopAndStartsItsTimersOnceShown();
    void thePollPopsUpOneNoticePerUnreadMessageAndMarksThemDelivered();
    void withoutOfficeMessagesNothingIsPolledAndAFailedPollStaysOff();
    void theDailyBalanceTimerLogsThatTheBalanceIsNotBuiltYet();
    void theSendDialogMovesOperatorsAndSendsToEveryReceiver();
    void theMessageQueryShowsTheMessagesOfThePeriod();
    void onlyThePublisherOrTheAdministratorChangesOrDeletesANotice();
    void aNewNoticeTakesThePublisherAndAChangedOneKeepsThem();
    void aMemoNeedsAnExecutionDateAndBelongsToItsOperator();
    void theDesktopShowsTheRecentDaysOfItsOperator();
    void theDesktopDrillsDownToTheWindowOfAnEntry();
    void theDesktopSearchChecksItsDates();
    void aGraphModuleThatCannotBeLoadedIsAnError();

private:
    db::Connection &db() { return frame::DMFM().PADOConnetion1(); }
    // A failed query prints its error and gives an invalid QVariant, which the comparisons read as
    // 0 or as an empty string.
    QVariant value(const QString &sql)
    {
        const auto v = db().scalar(sql);
        if (!v)
            qWarning("%s", qPrintable(v.error()));
        return v ? *v : QVariant();
    }
    // QVERIFY2 returns from this helper only. The test is marked as failed, but the calling
    // function goes on with its next line.
    void run(const QString &sql, const db::Params &params = {})
    {
        const auto done = db().execute(sql, params);
        QVERIFY2(done, qPrintable(done.error() + QStringLiteral(" in ") + sql));
    }
    // The texts of one column from top to bottom, so a single comparison checks both the entries
    // and their order.
    static QStringList column(const QTreeWidget *list, int c)
    {
        QStringList t;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            t << list->topLevelItem(i)->text(c);
        return t;
    }
    template <typename T>
    static T *child(QWidget &w, const char *name)
    {
        // A missing control ends the whole run with its name, since the callers use the pointer
        // without a check.
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // click() needs neither focus nor an active window, unlike simulated keys, but it does nothing
    // on a disabled button.
    static void click(QWidget &w, const char *button) { child<QPushButton>(w, button)->click(); }
    // The line the graph module drew in the desktop's graph panel.
    static QLineSeries *turnover(const frame::TfrmMainDock &desk)
    {
        // The chart view is made by a module loaded at run time. If there is none, the panel's
        // tool tip is printed as the reason.
        auto *view = desk.dbChartLine()->findChild<QChartView *>();
        if (!view)
            qFatal("the graph module was not loaded: %s", qPrintable(desk.dbChartLine()->toolTip()));
        // value(0) gives null when the chart has no series, so the callers expect at least one
        // line to be drawn.
        return qobject_cast<QLineSeries *>(view->chart()->series().value(0));
    }
    // The publisher's number and name are given separately, so a test can make a row where the two
    // do not belong together.
    void notice(const char *no, const char *userNo, const char *man, const QDateTime &when)
    {
        run(QStringLiteral("INSERT INTO FZAffiche (AfficheNo, AfficheDate, UserNo, AfficheMan, AfficheSubject, "
                           "AfficheContent) VALUES (:No, :When, :UserNo, :Man, :Subject, 'Text')"),
            {{QStringLiteral("No"), QString::fromLatin1(no)},
             {QStringLiteral("When"), when},
             {QStringLiteral("UserNo"), QString::fromLatin1(userNo)},
             {QStringLiteral("Man"), QString::fromLatin1(man)},
             {QStringLiteral("Subject"), QStringLiteral("Notice ") + QString::fromLatin1(no)}});
    }
    // The memo falls due one day after it was entered: entered three days ago, it is due two days
    // ago. A done value of 1 marks it as carried out.
    void memo(const char *no, const char *userNo, const QDateTime &entered, int done)
    {
        run(QStringLiteral("INSERT INTO FZMemory (FZMemoryNo, UserNo, Operator, MemoryDate, ExcutDate, MemoryContent, "
                           "ExcuteFlag) VALUES (:No, :UserNo, 'x', :Entered, :Due, :Content, :Done)"),
            {{QStringLiteral("No"), QString::fromLatin1(no)},
             {QStringLiteral("UserNo"), QString::fromLatin1(userNo)},
             {QStringLiteral("Entered"), entered},
             {QStringLiteral("Due"), entered.addDays(1)},
             {QStringLiteral("Content"), QStringLiteral("Memo ") + QString::fromLatin1(no)},
             {QStringLiteral("Done"), done}});
    }
    void logIn(const char *no, const char *code, const char *name)
    {
        test::logInAs(QString::fromLatin1(no), QString::fromLatin1(code), QString::fromLatin1(name));
    }
    // The clerk 002 holds every right of the workbench's modules.
    void grantClerk()
    {
        // Joins the four modules with the four right types, one row for each pair. Tests call this
        // so that a refusal they see comes from the ownership of a record and not from a missing
        // right.
        run(QStringLiteral("INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) "
                           "SELECT '002', m.ModuleId, r.RightTypeNo FROM XTModule m, XTSysRight r "
                           "WHERE m.ModuleNo IN ('frmAfficheInfo', 'frmFZMemory', 'frmOASend', 'frmQryOAMSG') "
                           "AND r.RightTypeNo IN ('1', '2', '3', '4')"));
    }
    // The windows are compared against the server's clock, and this computer's time is used only
    // if the server cannot be asked.
    QDateTime serverNow() { return frame::GetServerTime(db()).valueOr(QDateTime::currentDateTime()); }
    // Shows the desktop as a window of its own, without an MDI area around it.
    std::unique_ptr<TfrmMainDock> openDesktop()
    {
        auto desk = std::make_unique<TfrmMainDock>();
        desk->resize(1100, 760);
        desk->show();
        return desk;
    }

    QTemporaryDir m_home;
    test::BookSession m_book;
};

void tst_DeskWindows::initTestCase()
{
    frame::RegisterDeskWindows();
    // Points the program's home folder at a temporary one, so that an Auto.ini written by a test
    // stays out of the real settings.
    qputenv("TOVEX_HOME", m_home.path().toUtf8());
    frame::DMFM().setServer(test::testServerParams());
}

void tst_DeskWindows::init()
{
    // Adds three operators to the book. Together with the administrator 001 this makes the four
    // that the send dialog lists.
    const Status opened = m_book.open(QStringLiteral("deskw"),
                                      QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES "
                                                     "('002', 'clerk', 'Clerk', 0), ('003', 'ann', 'Ann', 0), "
                                                     "('004', 'bob', 'Bob', 0)"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    const Status started = m_book.startTest();
    QVERIFY2(started.ok(), qPrintable(started.error()));
    frame::LoginContext &login = frame::context();
    login.CurrentDBName = m_book.catalog().name();
    // This switch decides whether startForBook() starts the message poll; one test below turns it
    // off.
    login.USeOA = true;
    login.AlarmBeforeDay = 3;
    login.PosFlag = true;
}

void tst_DeskWindows::cleanup()
{
    m_book.endTest();
    // Otherwise the balance time written by one test would still hold in the next.
    QFile::remove(QDir(m_home.path()).filePath(QStringLiteral("Auto.ini")));
    m_book.close();
}

void tst_DeskWindows::cleanupTestCase() { qunsetenv("TOVEX_HOME"); }

void tst_DeskWindows::theMainWindowOpensTheDesktopAndStartsItsTimersOnceShown()
{
    frame::TfrmMain main;
    // Making the main window must not start the timers yet.
    QVERIFY(!main.timers()->officePoll()->isActive());
    main.resize(1000, 700);
    main.show();
    // the desktop opens once the window has been painted
    QVERIFY(!frame::FindOpenForm(QStringLiteral("frmMainDock")));
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_VERIFY(frame::FindOpenForm(QStringLiteral("frmMainDock")));
    auto *desk = qobject_cast<TfrmMainDock *>(frame::FindOpenForm(QStringLiteral("frmMainDock")));
    QVERIFY(desk);
    // The desktop has to sit in the main window's own module area, not float as a separate window.
    QVERIFY(desk->subWindow() && desk->subWindow()->mdiArea() == main.moduleArea());
    QVERIFY(main.timers()->officePoll()->isActive());
    QVERIFY(main.timers()->autoBalance()->isActive());
    QVERIFY(m_book.messages().messages.isEmpty());
}

void tst_DeskWindows::thePollPopsUpOneNoticePerUnreadMessageAndMarksThemDelivered()
{
    const QDateTime sent(QDate(2026, 3, 15), QTime(9, 5, 30));
    QVERIFY(frame::SendOfficeMessage(db(), QStringLiteral("002"), {QStringLiteral("001")}, QStringLiteral("Count"),
                                     QStringLiteral("Stock count at six"), sent));
    // With two receivers this message makes two rows, so the three calls store four rows in all,
    // three of them for 001.
    QVERIFY(frame::SendOfficeMessage(db(), QStringLiteral("003"), {QStringLiteral("001"), QStringLiteral("004")},
                                     QString(), QStringLiteral("Second"), sent));
    QVERIFY(frame::SendOfficeMessage(db(), QStringLiteral("004"), {QStringLiteral("001")}, QString(),
                                     QStringLiteral("Third"), sent));
    // The sender of the third message is gone by the time it is polled. Its notice must still
    // appear, only with an empty sender name.
    run(QStringLiteral("DELETE FROM JBUser WHERE UserNo = '004'"));

    QWidget main;
    main.show();
    frame::MainWindowTimers timers(main);
    timers.startForBook();
    QVERIFY(timers.officePoll()->isActive());
    // Polls directly instead of waiting for the timer's interval to pass.
    timers.pollOfficeMessages();

    const QList<frame::TfrmOARec *> notices = main.findChildren<frame::TfrmOARec *>();
    QCOMPARE(notices.size(), 3);
    const QRect desktop = main.screen()->availableGeometry();
    for (frame::TfrmOARec *n : notices) {
        QVERIFY(n->isVisible());
        QCOMPARE(n->windowTitle(), QStringLiteral("OA Msg"));
        // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge.
        // On a screen from 0 to 1919 the notice starts at 1920 - 310 = 1610.
        QCOMPARE(n->pos().x(), desktop.right() + 1 - 310);
    }
    frame::TfrmOARec *first = notices.first();
    QCOMPARE(first->SendOperator()->text(), QStringLiteral("Clerk"));
    QCOMPARE(first->lblSendTime()->text(), QStringLiteral("2026-03-15 09:05:30"));
    QCOMPARE(first->lblSubject()->text(), QStringLiteral("Count"));
    QCOMPARE(first->ReceiveMsg()->toPlainText(), QStringLiteral("Stock count at six"));
    QCOMPARE(notices.last()->SendOperator()->text(), QString());
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM FZOAInfo WHERE ReceiveOperaterID = '001' AND Flag = 1 "
                                  "AND ReceiveTime IS NOT NULL")).toInt(), 3);
    // The row left unread is the one for 004: polling for one operator must not mark the messages
    // of another.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM FZOAInfo WHERE Flag = 0")).toInt(), 1);

    // the notice rises in steps until it is in full view
    QVERIFY(first->Timer1()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!first->Timer1()->isActive(), 5000);
    // The notice moves by whole steps, so it may stop a little above its resting place, but by
    // less than one step.
    QVERIFY(first->pos().y() <= first->restTop());
    QVERIFY(first->pos().y() > first->restTop() - frame::TfrmOARec::Step);

    // The messages are marked as delivered now, so a second poll finds nothing and opens no
    // further window.
    timers.pollOfficeMessages();
    QCOMPARE(main.findChildren<frame::TfrmOARec *>().size(), 3);
}

void tst_DeskWindows::withoutOfficeMessagesNothingIsPolledAndAFailedPollStaysOff()
{
    QWidget main;
    frame::MainWindowTimers timers(main);
    frame::context().USeOA = false;
    timers.startForBook();
    QVERIFY(!timers.officePoll()->isActive());

    frame::context().USeOA = true;
    // Without its table the poll's query has to fail.
    run(QStringLiteral("DROP TABLE FZOAInfo"));
    timers.startForBook();
    QVERIFY(timers.officePoll()->isActive());
    timers.pollOfficeMessages();
    // The failure stops the poll without a message box; otherwise the operator would be
    // interrupted again at each interval.
    QVERIFY(!timers.officePoll()->isActive());
    QVERIFY(m_book.messages().messages.isEmpty());
    // another book later: the poll stays off for the rest of the run
    timers.startForBook();
    QVERIFY(!timers.officePoll()->isActive());
    // The failed poll must not take the balance timer down with it.
    QVERIFY(timers.autoBalance()->isActive());
}

void tst_DeskWindows::theDailyBalanceTimerLogsThatTheBalanceIsNotBuiltYet()
{
    QFile ini(QDir(m_home.path()).filePath(QStringLiteral("Auto.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The timers read this file when they start, so it is written and closed before
    // startForBook().
    ini.write("[SysSet]\nAutoTime=23:0:0\n");
    ini.close();
    QWidget main;
    frame::MainWindowTimers timers(main);
    // One second before the balance time. The tick three seconds later stands at 23:00:02, so
    // 23:00:00 lies between the two and the balance falls due once.
    const QDateTime evening(QDate(2026, 3, 15), QTime(22, 59, 59));
    timers.startForBook(evening);
    // Clears what was logged so far, so that the total count at the end covers the ticks alone.
    run(QStringLiteral("DELETE FROM XTUserLog"));
    timers.autoBalance()->tick(evening.addSecs(3));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM XTUserLog WHERE ActionContent LIKE '%not built yet%'")).toInt(),
             1);
    QCOMPARE(frame::context().RunMode, frame::RunModeInteractive);

    // the trade subsystem's balance takes the place of the log, unattended
    QList<int> modes;
    // The function notes the run mode at the moment it is called, which shows that the mode is
    // switched for the time of the balance.
    frame::SetAutoDailyBalance([&modes](const QTime &) { modes << frame::context().RunMode; });
    // The same time on the next day, when the balance is due again.
    timers.autoBalance()->tick(evening.addDays(1).addSecs(3));
    // Taken out before the comparisons: a failing QCOMPARE leaves the test at once, and the
    // function holds a reference to the local list.
    frame::SetAutoDailyBalance({});
    QCOMPARE(modes, QList<int>({frame::RunModeUnattendedBalance}));
    // Still the single entry of the first evening, so the second tick called the function instead
    // of writing to the log.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM XTUserLog")).toInt(), 1);
}

void tst_DeskWindows::theSendDialogMovesOperatorsAndSendsToEveryReceiver()
{
    frame::TfrmOASend dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("OA Msg"));
    QCOMPARE(dialog.dtsSource().rowCount(), 4);
    QVERIFY(dialog.dtsdst().isEmpty());
    // The list of operators must not carry their passwords into the window.
    QVERIFY(!dialog.dtsSource().hasField(QStringLiteral("Password")));

    // Despite the direction in its name, what matters here is that this button moves all rows from
    // dtsSource to dtsdst, the receivers.
    click(dialog, "suiBtMoveleftAll");
    QCOMPARE(dialog.dtsSource().rowCount(), 0);
    QCOMPARE(dialog.dtsdst().rowCount(), 4);
    // Receivers and subject are filled in, so only the empty message text can be the cause of the
    // refusal.
    dialog.edtSubject()->setText(QStringLiteral("Only a subject"));
    click(dialog, "suiButton1");
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Plese input contents!!"));

    // Now the other way round: the text is there, but the list of receivers is empty again.
    click(dialog, "suiBtMoverightAll");
    dialog.EdtMsg()->setPlainText(QStringLiteral("Inventory tonight"));
    click(dialog, "suiButton1");
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Please chosoe the receive operator!"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM FZOAInfo")).toInt(), 0);

    // Ann, Bob and the sender himself
    for (const char *code : {"ann", "bob", "system"}) {
        // The move button takes the current row, so locate() first makes the wanted operator
        // current.
        QVERIFY(dialog.dtsSource().locate(QStringLiteral("UserCode"), QString::fromLatin1(code)));
        click(dialog, "suiBtMoveleft");
    }
    QCOMPARE(dialog.dtsdst().rowCount(), 3);
    QVERIFY(dialog.dtsdst().locate(QStringLiteral("UserCode"), QStringLiteral("bob")));
    click(dialog, "suiBtMoveright");
    QCOMPARE(dialog.dtsdst().rowCount(), 2);
    dialog.activateWindow();
    // The key press below goes to the message field as typed input, so the dialog should be the
    // active window first.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.EdtMsg()->setFocus();
    // Ctrl+Return in the message field sends just as the button does.
    QTest::keyClick(dialog.EdtMsg(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Sending the OA msg has succeeded!!"));
    // Bob was moved back, so two rows remain: one for Ann and one for the sender himself. Both are
    // still unread.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM FZOAInfo WHERE SendOperaterID = '001' AND "
                                  "SendSubject = 'Only a subject' AND SendMsg = 'Inventory tonight' AND Flag = 0 "
                                  "AND ReceiveOperaterID IN ('001', '003')")).toInt(), 2);
    // After sending, the dialog stays open and is emptied, ready for the next message.
    QCOMPARE(dialog.dtsSource().rowCount(), 4);
    QVERIFY(dialog.dtsdst().isEmpty());
    QVERIFY(dialog.edtSubject()->text().isEmpty());
    QVERIFY(dialog.EdtMsg()->toPlainText().isEmpty());
    QVERIFY(dialog.isVisible());
}

void tst_DeskWindows::theMessageQueryShowsTheMessagesOfThePeriod()
{
    const QDate today = serverNow().date();
    // Both messages are placed around the start of the month: one on its very first moment, one in
    // the last seconds of the month before.
    const QDate first(today.year(), today.month(), 1);
    QVERIFY(frame::SendOfficeMessage(db(), QStringLiteral("002"), {QStringLiteral("003")}, QString(),
                                     QStringLiteral("first day"), first.startOfDay()));
    QVERIFY(frame::SendOfficeMessage(db(), QStringLiteral("003"), {QStringLiteral("002")}, QString(),
                                     QStringLiteral("last month"), first.addDays(-1).endOfDay().addSecs(-1)));
    frame::TfrmQryOAMSG query;
    query.show();
    QCOMPARE(query.dtBeginDate()->date(), first);
    // One month on and one day back gives the last day of the month whatever its length, so 1
    // March leads to 31 March.
    QCOMPARE(query.dtEndDate()->date(), first.addMonths(1).addDays(-1));
    QCOMPARE(query.lblExplain()->text(), QStringLiteral("[ Time :This month ]"));
    QCOMPARE(query.dtsReport().rowCount(), 1);
    QCOMPARE(query.dtsReport().text(QStringLiteral("SendMsg")), QStringLiteral("first day"));

    // The period now takes in both messages, so the name has to do the filtering.
    query.dtBeginDate()->setDate(first.addMonths(-1));
    query.suiEdit1()->setText(QStringLiteral("Clerk"));
    QVERIFY(query.Search());
    QCOMPARE(query.dtsReport().rowCount(), 1);
    // Clerk sent one message and received the other. The one found was sent by Ann, so the field
    // filters by receiver.
    QCOMPARE(query.dtsReport().text(QStringLiteral("SendOperator")), QStringLiteral("Ann"));
}

void tst_DeskWindows::onlyThePublisherOrTheAdministratorChangesOrDeletesANotice()
{
    grantClerk();
    notice("N1", "001", "Administrator", serverNow());
    // Carries the clerk's number under another name, to tell a check by number from a check by
    // name.
    notice("N2", "002", "Somebody else", serverNow());
    logIn("002", "clerk", "Clerk");
    frame::TfrmAfficheInfo list;
    list.show();
    QCOMPARE(list.dtsBaseData().rowCount(), 2);

    QVERIFY(list.dtsBaseData().locate(QStringLiteral("AfficheNo"), QStringLiteral("N1")));
    QCOMPARE(list.lblAfficheMan()->text(), QStringLiteral("Administrator"));
    // The clerk holds the rights to change and delete, yet both actions are refused because the
    // notice belongs to 001.
    list.tvxAction().bEdit->trigger();
    list.tvxAction().bDeleteOrder->trigger();
    QCOMPARE(m_book.messages().texts(), QStringList({"only the person who proclaimed can modify it!",
                                   "only the person who proclaimed can delete it!"}));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM FZAffiche")).toInt(), 2);

    // the publisher is known by his number, whatever name the row shows
    QVERIFY(list.dtsBaseData().locate(QStringLiteral("AfficheNo"), QStringLiteral("N2")));
    list.tvxAction().bDeleteOrder->trigger();
    QCOMPARE(value(QStringLiteral("SELECT AfficheNo FROM FZAffiche")).toString(), QStringLiteral("N1"));

    // The operator changes while the list stays open, so the check has to look at the login at the
    // time of the action.
    logIn("001", "system", "Administrator");
    // Published by a third person, so only being the administrator can allow the deletion.
    notice("N3", "003", "Ann", serverNow());
    list.RequeryData(QStringLiteral("N3"));
    list.tvxAction().bDeleteOrder->trigger();
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM FZAffiche")).toInt(), 1);
}

void tst_DeskWindows::aNewNoticeTakesThePublisherAndAChangedOneKeepsThem()
{
    grantClerk();
    logIn("002", "clerk", "Clerk");
    frame::TfrmAfficheInfo list;
    list.show();
    // Set up before the action is triggered, because trigger() does not return until the modal
    // dialog has closed.
    test::whenModal<frame::TfrmAfficheEdit>([this](frame::TfrmAfficheEdit *e) {
        QCOMPARE(e->windowTitle(), QStringLiteral("Bulletin Board edit"));
        QTest::keyClicks(e->edtSubject(), QStringLiteral("Sale on Friday"));
        // The first save has a subject but no content. It is refused and the dialog stays open for
        // the second try.
        e->suibtSave()->click();
        QCOMPARE(m_book.messages().lastText(), QStringLiteral("The contents can not be empty!"));
        e->memContent()->setPlainText(QStringLiteral("All coats half price."));
        e->suibtSave()->click();
    });
    list.tvxAction().bAdd->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Saving the data has succeeded!"));
    // The number, date and publisher were never typed in, so they must have been filled in by the
    // save.
    const auto row = db().query(QStringLiteral("SELECT AfficheNo, AfficheDate, UserNo, AfficheMan FROM FZAffiche"));
    QVERIFY(row && row->rowCount() == 1);
    QCOMPARE(row->text(QStringLiteral("UserNo")), QStringLiteral("002"));
    QCOMPARE(row->text(QStringLiteral("AfficheMan")), QStringLiteral("Clerk"));
    QVERIFY(!row->value(QStringLiteral("AfficheDate")).isNull());
    // Kept as text, to compare it with the stored date after the change below.
    const QString date = row->text(QStringLiteral("AfficheDate"));

    // renamed since: the notice is still his, and keeps its date and publisher
    logIn("002", "clerk", "Clerk Two");
    QVERIFY(list.dtsBaseData().locate(QStringLiteral("AfficheNo"), row->text(QStringLiteral("AfficheNo"))));
    test::whenModal<frame::TfrmAfficheEdit>([](frame::TfrmAfficheEdit *e) {
        // The old subject is selected first, so the typing replaces it instead of adding to it.
        e->edtSubject()->selectAll();
        QTest::keyClicks(e->edtSubject(), QStringLiteral("Sale on Saturday"));
        e->suibtSave()->click();
    });
    list.tvxAction().bEdit->trigger();
    const auto changed = db().query(QStringLiteral("SELECT AfficheSubject, AfficheDate, AfficheMan FROM FZAffiche"));
    QVERIFY(changed);
    QCOMPARE(changed->text(QStringLiteral("AfficheSubject")), QStringLiteral("Sale on Saturday"));
    // The operator is called Clerk Two by now, but the row keeps the name it was published under.
    QCOMPARE(changed->text(QStringLiteral("AfficheMan")), QStringLiteral("Clerk"));
    QCOMPARE(changed->text(QStringLiteral("AfficheDate")), date);
}

void tst_DeskWindows::aMemoNeedsAnExecutionDateAndBelongsToItsOperator()
{
    grantClerk();
    // This memo belongs to Ann, so the clerk's list below must start out empty even though the
    // table is not.
    memo("M9", "003", serverNow(), 0);
    logIn("002", "clerk", "Clerk");
    frame::TfrmFZMemory list;
    list.show();
    QCOMPARE(list.dtsBaseData().rowCount(), 0);
    QVERIFY(!list.tvxAction().bQuery->isVisible());
    test::whenModal<frame::TfrmFZMemoryEdit>([this](frame::TfrmFZMemoryEdit *e) {
        QVERIFY(!e->suichkContinue()->isVisible());
        QCOMPARE(e->dtInputDate()->date(), serverNow().date());
        e->memContent()->setPlainText(QStringLiteral("Call the supplier"));
        // The field takes free text, so the save has to find out that this is no date.
        e->dtExcuteDate()->setText(QStringLiteral("soon"));
        e->suibtSave()->click();
        QCOMPARE(m_book.messages().lastText(), QStringLiteral("Please input the execution time!"));
        e->dtExcuteDate()->setText(QStringLiteral("2026-04-01"));
        e->suibtSave()->click();
    });
    list.tvxAction().bAdd->trigger();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Saving the data has succeeded!"));
    const auto row = db().query(QStringLiteral("SELECT UserNo, Operator, ExcutDate, ExcuteFlag FROM FZMemory "
                                               "WHERE MemoryContent = 'Call the supplier'"));
    QVERIFY(row && row->rowCount() == 1);
    QCOMPARE(row->text(QStringLiteral("UserNo")), QStringLiteral("002"));
    QCOMPARE(row->text(QStringLiteral("Operator")), QStringLiteral("Clerk"));
    QCOMPARE(row->value(QStringLiteral("ExcuteFlag")).toInt(), 0);
    // Counts the new memo alone; the one of Ann stays out of sight also after the list was
    // refreshed.
    QCOMPARE(list.dtsBaseData().rowCount(), 1);
}

void tst_DeskWindows::theDesktopShowsTheRecentDaysOfItsOperator()
{
    const QDateTime now = serverNow();
    const QDate today = now.date();
    // Of these four memos only M1 may appear: M2 is done, M3 belongs to another operator, and M4
    // lies further back than the fifteen days shown.
    memo("M1", "001", now.addDays(-3), 0);
    memo("M2", "001", now.addDays(-2), 1);
    memo("M3", "002", now.addDays(-2), 0);
    memo("M4", "001", now.addDays(-20), 0);
    // The spaces around the name are there on purpose: the list must show it trimmed.
    notice("N1", "002", " Clerk ", now.addDays(-1));
    // 1992 is a leap year, so the date is valid on 29 February too.
    const QDate birthday(1992, today.month(), today.day());
    // Mia's birthday is today. Max's lies eleven days ahead, past the three days of
    // AlarmBeforeDay: on day 74 of the year, adding 84 days to 1 January gives day 85.
    run(QStringLiteral("INSERT INTO QTCards (CardNo, CardsCode, HolderNAme, BirhtDate, CardType, SalesType) VALUES "
                       "('C1', 'VIP-7', 'Mia', :Birth, 'VIP', 'x'), ('C2', 'VIP-8', 'Max', :Later, 'VIP', 'x')"),
        {{QStringLiteral("Birth"), birthday.startOfDay()},
         {QStringLiteral("Later"), QDate(1990, 1, 1).startOfDay().addDays(today.dayOfYear() + 10)}});
    // If the question itself fails, the object is taken to exist and no table is made in its
    // place.
    if (!frame::CatalogObjectExists(db(), QString(), QStringLiteral("V_JXCAllOrder")).valueOr(true)) {
        QVERIFY(db().executeScript(db().dialect().translateDdl(
            QStringLiteral("CREATE TABLE V_JXCAllOrder (OrderType VARCHAR(50), CheckFlag SMALLINT, OrderDate DATETIME)"))));
        // A bill counts as unchecked when its flag is 0 or NULL, so the two sales bills give (2),
        // while the checked purchase bill is left out and gives (1).
        run(QStringLiteral("INSERT INTO V_JXCAllOrder VALUES ('Sales bill', 0, :D), ('Sales bill', NULL, :D), "
                           "('Purchase bill', 0, :D), ('Purchase bill', 1, :D)"),
            {{QStringLiteral("D"), now.addDays(-1)}});
    }
    // The sales table may come without this column, which the insert below needs.
    if (!db().columnNames(QStringLiteral("CKXSCheck")).valueOr({}).contains(QStringLiteral("Amount"), Qt::CaseInsensitive))
        run(QStringLiteral("ALTER TABLE CKXSCheck ADD COLUMN Amount DECIMAL(18,4)"));
    // S1 and S2 share a day and add up to 120 + 80 = 200. S3 stands alone with 310.5, and S4 is
    // thirty days old and falls outside the period, so the chart has two points.
    run(QStringLiteral("INSERT INTO CKXSCheck (OrderNo, OrderDate, Amount) VALUES ('S1', :A, 120), ('S2', :A, 80), "
                       "('S3', :B, 310.5), ('S4', :C, 999)"),
        {{QStringLiteral("A"), now.addDays(-4)}, {QStringLiteral("B"), now.addDays(-1)}, {QStringLiteral("C"), now.addDays(-30)}});

    auto desk = openDesktop();
    QCOMPARE(desk->windowTitle(), QStringLiteral("Easy Desktop"));
    const QString from = today.addDays(-15).toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = today.toString(QStringLiteral("yyyy-MM-dd"));
    for (QLineEdit *start : {desk->dtSBeginDate(), desk->dtBeginDate()})
        QCOMPARE(start->text(), from);
    for (QLineEdit *end : {desk->dtSEndDate(), desk->dtEndDate()})
        QCOMPARE(end->text(), to);

    QCOMPARE(column(desk->cxListView3(), 2), QStringList({"M1"}));
    // The first column shows the due date, one day after the memo was entered three days ago.
    QCOMPARE(column(desk->cxListView3(), 0), QStringList({now.addDays(-2).date().toString("yyyy-MM-dd")}));
    QCOMPARE(column(desk->cxListView2(), 0), QStringList({"Clerk", "Birthday:Mia"}));
    QCOMPARE(column(desk->cxListView2(), 1)[1], birthday.toString("yy-MM-dd"));
    // Column 2 holds the key of an entry. Birthdays carry the prefix BH: before the card code,
    // which keeps them apart from the notices in the same list.
    QCOMPARE(column(desk->cxListView2(), 2), QStringList({"N1", "BH:VIP-7"}));
    QCOMPARE(column(desk->cxListView9(), 0), QStringList({"Sales bill", "Purchase bill"}));
    QCOMPARE(column(desk->cxListView9(), 1), QStringList({"(2)", "(1)"}));
    QVERIFY(desk->dxLayoutGroup2()->isVisible());
    QCOMPARE(turnover(*desk)->count(), 2);
    QCOMPARE(turnover(*desk)->at(0).y(), 200.0);
    QCOMPARE(turnover(*desk)->at(1).y(), 310.5);
    QVERIFY(m_book.messages().messages.isEmpty());

    // Keeps a picture of the filled desktop beside the test program; the test fails if it cannot
    // be written.
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("easy-desktop.png"));
    QVERIFY(desk->grab().save(shot));

    // Moving the start to two days ago drops the sales of four days ago, which leaves one point.
    desk->dtSBeginDate()->setText(now.addDays(-2).date().toString(QStringLiteral("yyyy-MM-dd")));
    click(*desk, "cxButton4");
    QCOMPARE(turnover(*desk)->count(), 1);

    // an operator without the money rights sees neither the totals nor the chart
    desk.reset();
    logIn("002", "clerk", "Clerk");
    desk = openDesktop();
    QCOMPARE(column(desk->cxListView3(), 2), QStringList({"M3"}));
    QCOMPARE(desk->cxListView5()->topLevelItemCount(), 0);
    QVERIFY(!desk->dxLayoutGroup2()->isVisible());
}

void tst_DeskWindows::theDesktopDrillsDownToTheWindowOfAnEntry()
{
    const QDateTime now = serverNow();
    memo("M1", "001", now.addDays(-1), 0);
    memo("M2", "001", now.addDays(-2), 0);
    notice("N1", "002", "Clerk", now.addDays(-1));
    notice("N2", "002", "Clerk", now.addDays(-2));
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    auto *desk = new TfrmMainDock;
    desk->showInArea(&area);
    QCOMPARE(desk->cxListView3()->topLevelItemCount(), 2);

    // The key is read from the list itself, so the test holds whatever order the memos come in.
    const QString second = desk->cxListView3()->topLevelItem(1)->text(2);
    desk->cxListView3Click(desk->cxListView3()->topLevelItem(1));
    auto *memos = qobject_cast<frame::TfrmFZMemory *>(desk->ownedWindows().value(0));
    QVERIFY(memos);
    QCOMPARE(memos->dtsBaseData().rowCount(), 1);
    QCOMPARE(memos->dtsBaseData().text(QStringLiteral("FZMemoryNo")), second);
    // The filter for the opened window travels through the shared login context. It must be empty
    // again, or it could limit a window that is opened later by other means.
    QVERIFY(frame::context().DrillDownWhere.isEmpty());
    // another click replaces the window
    desk->cxListView3Click(desk->cxListView3()->topLevelItem(0));
    // The replaced window may be deleted only once events are processed, so the count is awaited
    // rather than checked at once.
    QTRY_COMPARE(desk->ownedWindows().size(), 1);
    memos = qobject_cast<frame::TfrmFZMemory *>(desk->ownedWindows().value(0));
    QVERIFY(memos);
    QCOMPARE(memos->dtsBaseData().text(QStringLiteral("FZMemoryNo")), desk->cxListView3()->topLevelItem(0)->text(2));

    desk->cxListView2Click(desk->cxListView2()->topLevelItem(1));
    // The bulletin board opens beside the memo window, because a click replaces only a window
    // opened from the same list.
    QTRY_COMPARE(desk->ownedWindows().size(), 2);
    auto *board = qobject_cast<frame::TfrmAfficheInfo *>(desk->ownedWindows().value(1));
    QVERIFY(board);
    QCOMPARE(board->dtsBaseData().rowCount(), 1);
    QCOMPARE(board->dtsBaseData().text(QStringLiteral("AfficheNo")), QStringLiteral("N2"));

    // the bill summary is not built yet: the registry says so, and nothing is left handed over
    auto *pending = new QTreeWidgetItem(desk->cxListView9(), QStringList({"Sales bill", "(1)", ""}));
    desk->cxListView9Click(pending);
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("This function is not available yet!"));
    QVERIFY(frame::context().DrillDownWhere.isEmpty());

    // the opened windows go with the desktop
    QPointer<frame::TfrmFZMemory> kept = memos;
    // Closing may delete the windows later through the event loop. The QPointer turns null when
    // that has happened.
    desk->close();
    QTRY_VERIFY(!kept);
}

void tst_DeskWindows::theDesktopSearchChecksItsDates()
{
    const QDateTime now = serverNow();
    memo("M1", "001", now.addDays(-1), 0);
    // Forty days old: outside the fifteen days shown at first, but inside the forty-five searched
    // further down.
    memo("M2", "001", now.addDays(-40), 0);
    auto desk = openDesktop();
    QCOMPARE(desk->cxListView3()->topLevelItemCount(), 1);
    desk->dtBeginDate()->setText(QStringLiteral("someday"));
    click(*desk, "cxButton5");
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Please select the start and end dates！"));
    // A refused search leaves the list as it was instead of emptying it.
    QCOMPARE(desk->cxListView3()->topLevelItemCount(), 1);

    desk->dtBeginDate()->setText(now.addDays(-45).date().toString(QStringLiteral("yyyy-MM-dd")));
    click(*desk, "cxButton5");
    QCOMPARE(desk->cxListView3()->topLevelItemCount(), 2);

    // The chart has its own pair of dates and its own button, and an empty date must be refused
    // there like a wrong one.
    desk->dtSEndDate()->clear();
    // The same text was recorded above, so the list is cleared to prove that this click gives
    // exactly one message of its own.
    m_book.messages().messages.clear();
    click(*desk, "cxButton4");
    QCOMPARE(m_book.messages().texts(), QStringList({"Please select the start and end dates！"}));
}

void tst_DeskWindows::aGraphModuleThatCannotBeLoadedIsAnError()
{
    QWidget panel;
    const QString missing = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("no_desk_chart"));
    const Result<frame::DeskChart *> chart = frame::CreateDeskChart(missing, &panel, Qt::red);
    QVERIFY(!chart);
    QVERIFY2(chart.error().contains(QStringLiteral("no_desk_chart")), qPrintable(chart.error()));
    // A failed load must leave nothing behind in the panel it was meant to fill.
    QVERIFY(panel.children().isEmpty());
}

QTEST_MAIN(tst_DeskWindows)
#include "tst_deskwindows_db.moc"
