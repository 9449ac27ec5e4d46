// The start-up dialogs and the clearing of a terminal as a cashier or administrator uses
// them: buttons clicked, texts typed, the hints that keep a dialog open.

#include "pos/forms/login/TfrmChangePasswor.h"
#include "pos/forms/login/TfrmConnectToServer.h"
#include "pos/forms/main/TfrmMain.h"
#include "pos/forms/main/TfrmPosAdminConfirm.h"
#include "pos/forms/shop/TfrmSelectShop.h"
#include "pos/rules/PosLog.h"
#include "pos/rules/login/CashierRights.h"
#include "pos/rules/maintenance/LocalDataClearing.h"
#include "pos/rules/shop/ShopBinding.h"
#include "pos/support/PosTerminal.h"

#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tvx;
using namespace tvx::pos;

namespace {

// A missing button is reported by name, but the failure leaves only this helper and not the test
// that called it.
void click(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clears the edit first, since it may hold a default or the text of an earlier attempt, then sends
// the new text key by key.
void type(QWidget *dialog, const char *name, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
    QVERIFY2(edit, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

class tst_PosDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loginStaysOpenUntilACashierOfTheShopLogsIn();
    void serverSettingsAreWrittenOnlyAfterAGoodTest();
    void aShopTakenMeanwhileRenewsTheList();
    void withEveryShopTakenOnlyCancelLeaves();
    void thePasswordChangeClosesWithoutTheRight();
    void clearingNeedsAnAdministratorAndEndsTheProgram();

private:
    // QTest runs init and cleanup around each test function, so these three are made anew for each
    // one. The stores come from the terminal and must go before it.
    std::unique_ptr<test::PosTerminal> m_terminal;
    std::unique_ptr<test::MessageRecorder> m_messages;
    std::unique_ptr<PosConnections> m_stores;
};

void tst_PosDialogs::init()
{
    m_terminal = std::make_unique<test::PosTerminal>();
    m_terminal->downloadMasterRows();
    m_terminal->writeSettings(false);
    // Has to exist before a dialog shows a message: the tests read the texts from it and set its
    // answer, and do not click a message box themselves.
    m_messages = std::make_unique<test::MessageRecorder>();
    m_stores = m_terminal->linkedStores();
}

// Releases in the reverse order of init. After the clearing test m_stores is already null, having
// been moved from, and reset() then does nothing.
void tst_PosDialogs::cleanup()
{
    m_stores.reset();
    m_messages.reset();
    m_terminal.reset();
}

void tst_PosDialogs::loginStaysOpenUntilACashierOfTheShopLogsIn()
{
    LoginThrottle throttle;
    PosLog log(m_terminal->logFolder());
    TfrmConnectToServer dialog;
    PosShop shop;
    shop.shopNo = QStringLiteral("01");
    shop.shopName = QStringLiteral("First shop");
    dialog.openLoginPage(*m_stores, shop, throttle, log,
                         m_terminal->logFolder());
    dialog.show();
    // Waits for an active window, not just an exposed one: without an active window the
    // application has no focus widget, and the check of the starting focus would fail.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("suiEdiCode")), QApplication::focusWidget());

    // Both pairs must be refused with the same text. The dialog stays open each time, so the next
    // pair is typed over the last.
    for (const auto &[code, password] : {std::pair{"002", "123"}, std::pair{"001", "999"}}) {
        type(&dialog, "suiEdiCode", QString::fromLatin1(code));
        type(&dialog, "suidbPassWord", QString::fromLatin1(password));
        click(&dialog, "btnLoginOK");
        QCOMPARE(m_messages->lastText(), QString::fromLatin1(LoginRefusedText));
        QVERIFY(dialog.isVisible());
    }
    type(&dialog, "suiEdiCode", QStringLiteral("001"));
    type(&dialog, "suidbPassWord", QStringLiteral("123"));
    // Return in the password edit has to log in just as btnLoginOK does.
    QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("suidbPassWord")), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.blnIsLogin());
    QCOMPARE(dialog.cashier()->cashierName, QStringLiteral("Ann"));

    // The dialog is closed by now but still exists as a local, so its button can be found. Only
    // part of the text is compared, and a failure prints the whole.
    click(&dialog, "btnKeyboard");
    QVERIFY2(m_messages->lastText().contains(QStringLiteral("tovexkeys is not installed")),
             qPrintable(m_messages->lastText()));
}

void tst_PosDialogs::serverSettingsAreWrittenOnlyAfterAGoodTest()
{
    // A file of its own that must not exist until the dialog writes it; the checks on its
    // existence rest on that.
    const QString iniFile = m_terminal->logFolder() + QStringLiteral("-new.ini");
    const pos::StartUpPlaces places = m_terminal->places();
    const ConnectSettings good = test::PosTerminal::serverLogin();
    TfrmConnectToServer dialog;
    dialog.openServerPage(iniFile, places.hosted, places.dataRoot);
    dialog.show();
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("suiSaName"))->text(), QStringLiteral("tovexpos"));

    // No database is expected to answer under this name, so OK must show the hint, stay open and
    // write no file.
    type(&dialog, "suiSerName", QStringLiteral("127.0.0.1:1"));
    click(&dialog, "btnConnectOK");
    QCOMPARE(m_messages->lastText(),
             QStringLiteral("Cannot connect with the appointed server ! Please ensure that the info is right."));
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(iniFile));

    // The try below has to succeed with a blank on either side of the name, so such blanks must
    // not spoil the connection.
    type(&dialog, "suiSerName", QStringLiteral(" ") + good.serverName + QStringLiteral(" "));
    type(&dialog, "suiSaName", good.user);
    type(&dialog, "suiSAPasssword", good.password);
    click(&dialog, "btnTryConnect");
    QCOMPARE(m_messages->lastText(), QStringLiteral("Connect success, You can carry out next step!"));
    // A successful try writes nothing by itself; the file appears only after btnConnectOK.
    QVERIFY(!QFile::exists(iniFile));
    // Typed again without the blanks, so the comparison of the written name does not depend on how
    // they are treated.
    type(&dialog, "suiSerName", good.serverName);
    click(&dialog, "btnConnectOK");
    QVERIFY(dialog.blnIsConnected());
    const auto written = ReadConnectSettings(iniFile);
    QVERIFY(written);
    QCOMPARE(written->serverName, good.serverName);
    QCOMPARE(written->password, good.password);
    // The file holds the password, so neither the group nor others may have the right to read it.
    // Masking with these two flags must leave none.
    QCOMPARE(QFile::permissions(iniFile) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

void tst_PosDialogs::aShopTakenMeanwhileRenewsTheList()
{
    TfrmSelectShop dialog(*m_stores->central(), m_terminal->iniFile());
    dialog.show();
    auto *shops = dialog.findChild<QComboBox *>(QStringLiteral("cbbShop"));
    QCOMPARE(shops->count(), 2);
    QCOMPARE(shops->currentText(), QStringLiteral("First shop"));

    // Another terminal binds the first shop while this one still shows it.
    const auto first = ReadShopChoice(*m_stores->central(), QStringLiteral("01"));
    // The first star opens the result of the read and the second the choice inside it. An error
    // while binding becomes false and stops the test here.
    QVERIFY(BindShop(*m_stores->central(), m_terminal->logFolder() + QStringLiteral("-other.ini"), **first).valueOr(false));
    // The list was read before the other binding, so this OK goes for a shop that is no longer
    // free. The dialog must stay open and read the list again, which drops from two shops to one.
    click(&dialog, "btnOk");
    QCOMPARE(m_messages->lastText(), QString::fromLatin1(ShopTakenText));
    QVERIFY(dialog.isVisible());
    QCOMPARE(shops->count(), 1);

    // The remaining shop leads to a question: No leaves the dialog open, and the same click
    // answered with Yes selects the shop.
    m_messages->answer = frame::MessageAnswer::No;
    click(&dialog, "btnOk");
    QVERIFY(m_messages->lastText().startsWith(QStringLiteral("You are choosing the shop[Second shop], it's warehouse is[]")));
    QVERIFY(dialog.isVisible());
    m_messages->answer = frame::MessageAnswer::Yes;
    click(&dialog, "btnOk");
    QVERIFY(dialog.blnSelect());
    // The choice must also reach the terminal's settings file, not just the dialog.
    QCOMPARE(ReadShiftSettings(m_terminal->iniFile())->values.shopNo, QStringLiteral("02"));
}

void tst_PosDialogs::withEveryShopTakenOnlyCancelLeaves()
{
    // Done before the dialog is made, so it opens with no free shop and OK has nothing to choose.
    QVERIFY(m_stores->central()->execute(QStringLiteral("UPDATE QTShop SET IsRegist = 1")));
    TfrmSelectShop dialog(*m_stores->central(), m_terminal->iniFile());
    dialog.show();
    click(&dialog, "btnOk");
    QCOMPARE(m_messages->lastText(), QString::fromLatin1(ChooseShopText));
    QVERIFY(dialog.isVisible());
    click(&dialog, "btnCancel");
    QVERIFY(!dialog.blnSelect());
}

void tst_PosDialogs::thePasswordChangeClosesWithoutTheRight()
{
    TfrmChangePasswor dialog(*m_stores, QStringLiteral("C2"));
    // Needs no driver, because the dialog must close by itself when the cashier lacks the right.
    // If it stayed open, exec() would not return.
    const int result = dialog.exec();
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(m_messages->lastText(), QString::fromLatin1(NotAuthorizedText));
}

void tst_PosDialogs::clearingNeedsAnAdministratorAndEndsTheProgram()
{
    // The table keeps a hash, while the confirmation below is given the plain password. The name
    // typed there is the UserName, Admin, and not the UserCode.
    QVERIFY(m_stores->central()->execute(
        QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName, Password, SystemFlag) VALUES ('U1', 'a', 'Admin', :Hash, 1)"),
        {{QStringLiteral("Hash"), *frame::HashPassword(QStringLiteral("pw"))}}));
    // From here m_stores is null and the stores are reached through started. Being declared before
    // the window, started is also destroyed after it.
    StartedPos started{std::move(m_stores), {}};
    PosLog log(m_terminal->logFolder());
    TfrmMain window(started, m_terminal->places(), log);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    bool ended = false;
    // Connected before the key is sent, because the signal arrives while the key is still being
    // handled.
    connect(&window, &TfrmMain::endProgram, this, [&ended] { ended = true; });

    // Registered before the key that opens the confirmation. A wrong password must leave it open
    // with the name still filled in, so only the password is typed again.
    const test::ModalRun run = test::whenModal<TfrmPosAdminConfirm>([](TfrmPosAdminConfirm *confirm) {
        type(confirm, "edtUserName", QStringLiteral("Admin"));
        type(confirm, "edtPassword", QStringLiteral("nope"));
        click(confirm, "btnOK");
        QVERIFY(confirm->isVisible());
        type(confirm, "edtPassword", QStringLiteral("pw"));
        click(confirm, "btnOK");
    });
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QVERIFY(run.ran());
    QVERIFY(ended);
    QVERIFY(!window.isVisible());
    // Takes the first text and not the last, since the question has to open the sequence whatever
    // is shown after it.
    QCOMPARE(m_messages->texts().first(), QString::fromLatin1(ClearDataQuestionText));
    // Stands for the clearing of the local store: no cashier row may be left in it.
    QCOMPARE(started.stores->local().scalar(QStringLiteral("SELECT COUNT(*) FROM QTCashier"))->toInt(), 0);
}

QTEST_MAIN(tst_PosDialogs)
#include "tst_posdialogs_db.moc"
