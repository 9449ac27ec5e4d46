// The cashier's main window driven by its keys: the hints of work that needs the central book,
// a shift or a window still to come, the pages, the work-mode switch and the exit guard.

#include "pos/forms/main/TfrmMain.h"
#include "pos/rules/PosLog.h"
#include "pos/support/PosTerminal.h"

#include "support/MessageRecorder.h"

#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

using namespace tvx;
using namespace tvx::pos;

class tst_PosMain : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysAnswerOnEitherPage_data();
    void keysAnswerOnEitherPage();
    void takeOverNamesTheCashierOnDuty();
    void switchingTheModeAsksAndShowsTheNewMode();
    void exitAsksFirstAndStaysOnNo();

private:
    // Kept out of the private slots, where QTest would run it as a test of its own.
    void showWindow();

    std::unique_ptr<test::PosTerminal> m_terminal;
    std::unique_ptr<test::MessageRecorder> m_messages;
    std::unique_ptr<PosLog> m_log;
    // The window is built on this state, so it is declared before the window and destroyed after
    // it.
    StartedPos m_started;
    std::unique_ptr<TfrmMain> m_window;
};

// Prepares the state but opens no window: a test first changes the shift or the mode in m_started
// and then calls showWindow.
void tst_PosMain::init()
{
    m_terminal = std::make_unique<test::PosTerminal>();
    m_terminal->downloadMasterRows();
    m_terminal->writeSettings(true);
    // A notice of today and one of three weeks ago, by the book's clock: only the first is listed.
    db::Connection &book = m_terminal->book().connection();
    const db::Dialect &d = book.dialect();
    // The dates are SQL expressions of the dialect, so the server works them out: N1 is dated now,
    // N2 21 days earlier. The blanks around the first subject must be gone when it is listed.
    QVERIFY(book.execute(QStringLiteral("INSERT INTO FZAffiche (AfficheNo, AfficheDate, AfficheSubject, AfficheContent) "
                                        "VALUES ('N1', %1, ' Price change ', 'x'), ('N2', %2, 'Old news', 'x')")
                             .arg(d.now(), d.addDays(d.now(), QStringLiteral("-21")))));
    m_messages = std::make_unique<test::MessageRecorder>();
    m_log = std::make_unique<PosLog>(m_terminal->logFolder());
    m_started.stores = m_terminal->linkedStores();
    m_started.state.cashier = {QStringLiteral("C1"), QStringLiteral("001"), QStringLiteral("Ann")};
    m_started.state.shop.shopName = QStringLiteral("First shop");
}

// The window goes first because it was given m_started and the log. Emptying m_started then drops
// the stores before the terminal they came from. The log stays until the next init replaces it.
void tst_PosMain::cleanup()
{
    m_window.reset();
    m_started = {};
    m_messages.reset();
    m_terminal.reset();
}

// May be called again within a test: the new window is built first, and the assignment then
// destroys the old one.
void tst_PosMain::showWindow()
{
    m_window = std::make_unique<TfrmMain>(m_started, m_terminal->places(), *m_log);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_PosMain::keysAnswerOnEitherPage_data()
{
    QTest::addColumn<bool>("offNet");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("page");

    const QString notYet = QString::fromLatin1(NotAvailableYetText);
    const QString linkedOnly = QString::fromLatin1(LinkedNetOnlyText);
    // The hints are compared character by character, so their uneven spacing has to match too.
    QTest::newRow("F6 without a shift") << false << int(Qt::Key_F6) << 0
                                        << "You didn't take over the shift ,unable to sell" << 0;
    QTest::newRow("F3 without a shift") << false << int(Qt::Key_F3) << 0
                                        << "You didn't take over the shift,unable to  hand over the shift!" << 0;
    QTest::newRow("F4 off-net") << true << int(Qt::Key_F4) << 0 << linkedOnly << 0;
    // The same key gives two answers: off-net it is told that it needs the linked net, linked it
    // is told that the work is not available yet. The mode is therefore judged first.
    QTest::newRow("Ctrl+K off-net") << true << int(Qt::Key_K) << int(Qt::ControlModifier) << linkedOnly << 0;
    QTest::newRow("Ctrl+K linked-net") << false << int(Qt::Key_K) << int(Qt::ControlModifier) << notYet << 0;
    QTest::newRow("F7") << false << int(Qt::Key_F7) << 0 << notYet << 0;
    QTest::newRow("F10") << false << int(Qt::Key_F10) << 0 << notYet << 0;
    // The one row that expects no message and a change of page.
    QTest::newRow("F5 shows the other page") << false << int(Qt::Key_F5) << 0 << QString() << 1;
}

void tst_PosMain::keysAnswerOnEitherPage()
{
    QFETCH(bool, offNet);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, hint);
    QFETCH(int, page);
    // Switched before the window is made, so it opens off-net and lists no notices. Linked, it
    // lists one of the two inserted rows.
    if (offNet)
        m_started.stores->goOffNet();
    showWindow();
    auto *pages = m_window->findChild<QStackedWidget *>(QStringLiteral("MainForm1"));
    auto *notices = m_window->findChild<QListWidget *>(QStringLiteral("ListView2"));
    QCOMPARE(notices->count(), offNet ? 0 : 1);
    if (!offNet)
        QCOMPARE(notices->item(0)->text(), QStringLiteral("Price change"));

    QTest::keyClick(m_window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_messages->lastText(), hint);
    QCOMPARE(pages->currentIndex(), page);
    // Ctrl+F1 must lead to page 0 from either page: after F5 that is a change from 1 to 0, in the
    // other rows the page stays as it is.
    QTest::keyClick(m_window.get(), Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
}

void tst_PosMain::takeOverNamesTheCashierOnDuty()
{
    // An open shift held by C2, while C1 is logged in. Only the number is set here, so the name
    // Bob in the message has to be looked up from it.
    m_started.state.shift.shiftOver = false;
    m_started.state.shift.operatorNo = QStringLiteral("C2");
    showWindow();
    QTest::keyClick(m_window.get(), Qt::Key_F2);
    QVERIFY2(m_messages->lastText().endsWith(QStringLiteral(" The cashier who is on duty,is: Bob !")),
             qPrintable(m_messages->lastText()));
}

void tst_PosMain::switchingTheModeAsksAndShowsTheNewMode()
{
    showWindow();
    auto *information = m_window->findChild<QLabel *>(QStringLiteral("lblInformation"));
    QVERIFY(information->text().startsWith(QStringLiteral("Linked-Net Sale")));
    QTest::keyClick(m_window.get(), Qt::Key_F8);
    // The question names the mode to come, not the present one. No answer is set in this test, so
    // the recorder's initial answer has to let the switch through.
    QCOMPARE(m_messages->lastText(), QStringLiteral("Do you want switch to the [off-net sale] mode?"));
    QVERIFY(!m_started.stores->linked());
    QVERIFY(information->text().startsWith(QStringLiteral("Off-net sale")));
    QTest::keyClick(m_window.get(), Qt::Key_F8);
    QCOMPARE(m_messages->lastText(), QStringLiteral("Do you want switch to the [linked-net sale] mode?"));
    // The second press leads back, so F8 works in both directions in one window.
    QVERIFY(m_started.stores->linked());
}

void tst_PosMain::exitAsksFirstAndStaysOnNo()
{
    const struct {
        bool shiftOpen;
        const char *question;
    } cases[] = {
        {false, "Are you sure to  exit system?"},
        {true, "You did not do[Hand over the shift],exiting the system may cause financial result problems \r\n"
               "  Are you sure to exit system?"},
    };
    for (const auto &c : cases) {
        // The state stores the opposite of the case's flag: an open shift means shiftOver is
        // false, and that brings the longer question.
        m_started.state.shift.shiftOver = !c.shiftOpen;
        showWindow();
        // Set in each round, because the round before ended with Yes. After No the same window
        // must still be there for the second Escape.
        m_messages->answer = frame::MessageAnswer::No;
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QCOMPARE(m_messages->lastText(), QString::fromLatin1(c.question));
        QVERIFY(m_window->isVisible());
        m_messages->answer = frame::MessageAnswer::Yes;
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
    }
}

QTEST_MAIN(tst_PosMain)
#include "tst_posmain_db.moc"
