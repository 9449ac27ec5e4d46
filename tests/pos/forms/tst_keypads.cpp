// The touch key pads as a cashier uses them: keys clicked by name, the value handed back on OK,
// nothing on cancel, the hint that keeps the pad open, and the "Key input" pad on a field.

#include "pos/forms/keypads/KeyInputField.h"
#include "pos/forms/keypads/TfrmRootInput.h"
#include "pos/forms/keypads/TfrmScreenEdit.h"

#include "support/ModalDriver.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace tvx;
using pos::InputKind;

// Lets addColumn and QFETCH carry this type through the data table. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(tvx::pos::InputKind)

namespace {

// Finds the key by object name at any depth below the pad. An unknown name records a failure and
// leaves only this helper, because QVERIFY2 is a plain return; the caller goes on with its next
// step.
void press(QWidget *pad, const QString &name)
{
    auto *key = pad->findChild<QPushButton *>(name);
    QVERIFY2(key, qPrintable(name));
    QTest::mouseClick(key, Qt::LeftButton);
}

// Both pads keep their value in an edit of this name, so one helper serves the two.
QLineEdit *editOf(QWidget *pad)
{
    return pad->findChild<QLineEdit *>(QStringLiteral("edtInput"));
}

} // namespace

class tst_KeyPads : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rootInputHandsBackAValueOfItsKindOrHintsAndStaysOpen_data();
    void rootInputHandsBackAValueOfItsKindOrHintsAndStaysOpen();
    void keyInputFillsTheFieldOnSureAndLeavesItOnClose_data();
    void keyInputFillsTheFieldOnSureAndLeavesItOnClose();
    void doubleClickOnTheValueTypesItOnTheKeyInputPad();
};

void tst_KeyPads::initTestCase()
{
    // Fixes the default locale, so that number handling that follows it, as in the "01.5" row,
    // does not vary with the machine.
    QLocale::setDefault(QLocale::c());
}

// Each row is one session on the pad: the keys are clicked first, then the typed text goes in,
// then the finish. A row with a hint expects the pad to stay open and nothing to be saved.
void tst_KeyPads::rootInputHandsBackAValueOfItsKindOrHintsAndStaysOpen_data()
{
    QTest::addColumn<InputKind>("kind");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");   // from a keyboard, over the selected starting text
    QTest::addColumn<QString>("finish");  // a button, or "Return" in the edit
    QTest::addColumn<QString>("hint");    // empty: no hint
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("result");

    const QString ok = QStringLiteral("btnOK");
    // An on-screen key adds to the starting text although that text is selected: 0 and then 5 give
    // 05.
    QTest::newRow("digits follow the starting 0")
        << InputKind::Integer << QStringList{"btnNumber5"} << QString() << ok << QString() << true << "05";
    // Typing into the edit itself follows the usual rule that input replaces the selection, so no
    // 0 is left in front.
    QTest::newRow("a keyboard replaces the selected 0")
        << InputKind::Integer << QStringList() << "7" << ok << QString() << true << "7";
    QTest::newRow("Enter runs OK on a decimal number")
        << InputKind::Number << QStringList{"btnNumber1", "btnNumberDot", "btnNumber5"} << QString() << "Return"
        << QString() << true << "01.5";
    // One click on btnNumber100 enters three characters: 0 becomes 0100, and Delete takes the last
    // one, leaving 010.
    QTest::newRow("Delete after 100 leaves 10")
        << InputKind::Integer << QStringList{"btnNumber100", "btnDelete"} << QString() << ok << QString() << true
        << "010";
    // Step by step: a, Caps Lock on, A, then the dot and 20 unchanged, Caps Lock off, b.
    QTest::newRow("letters follow Caps Lock, other keys do not")
        << InputKind::Text
        << QStringList{"btnLetterA", "btnCapsLock", "btnLetterA", "btnLetterDot", "btnNumber20", "btnCapsLock",
                       "btnLetterB"}
        << QString() << ok << QString() << true << "aA.20b";
    QTest::newRow("an integer refuses decimals")
        << InputKind::Integer << QStringList{"btnNumber1", "btnNumberDot", "btnNumber5"} << QString() << ok
        << "you did not input integer !" << false << QString();
    QTest::newRow("a number refuses letters from a keyboard")
        << InputKind::Number << QStringList() << "abc" << ok << "You did not import figure!" << false << QString();
    // The first Delete removes the starting 0 and the second meets an empty text, so OK finds
    // nothing to accept.
    QTest::newRow("Delete past empty, then OK")
        << InputKind::Integer << QStringList{"btnDelete", "btnDelete"} << QString() << ok << "Input can not be empty!"
        << false << QString();
    // The result column counts only in rows that save; here it is not compared.
    QTest::newRow("cancel hands back nothing")
        << InputKind::Integer << QStringList{"btnNumber7"} << QString() << "btnCancel" << QString() << false << QString();
}

void tst_KeyPads::rootInputHandsBackAValueOfItsKindOrHintsAndStaysOpen()
{
    QFETCH(InputKind, kind);
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    QFETCH(QString, finish);
    QFETCH(QString, hint);
    QFETCH(bool, saved);
    QFETCH(QString, result);

    pos::TfrmRootInput pad;
    pad.setPrompt(QStringLiteral("Qty"));
    pad.setIntDataType(kind);
    QString selectedAtStart;
    bool lettersShown = false;
    QString shownHint;
    bool stayedOpenSelected = false;
    // exec() below returns only when the pad closes, so the steps are registered beforehand and
    // run while it is open. What they see is kept in locals and compared after exec(), since a
    // failed check in here would leave just the lambda.
    const test::ModalRun run = test::whenModal<pos::TfrmRootInput>([&](pos::TfrmRootInput *d) {
        QLineEdit *edit = editOf(d);
        // Read before any key, because the first input changes the selection.
        selectedAtStart = edit->selectedText();
        lettersShown = d->findChild<QTabWidget *>()->isTabVisible(0);
        for (const QString &key : keys)
            press(d, key);
        if (!typed.isEmpty())
            QTest::keyClicks(edit, typed);
        // Has to be registered before the finishing step: the message box opens inside that click
        // and holds it until the box is accepted.
        if (!hint.isEmpty())
            test::whenModal<QMessageBox>([&](QMessageBox *box) {
                if (box->windowTitle() == QLatin1String("Hint") && box->icon() == QMessageBox::Information)
                    shownHint = box->text();
                box->accept();
            });
        if (finish == QLatin1String("Return"))
            QTest::keyClick(edit, Qt::Key_Return);
        else
            press(d, finish);
        // After a hint the edit must have the focus with all its text selected, so the next typing
        // replaces the refused value. The pad is then rejected, or exec() would go on waiting.
        if (!hint.isEmpty()) {
            stayedOpenSelected = d->isVisible() && edit->selectedText() == edit->text() && d->focusWidget() == edit;
            d->reject();
        }
    });
    pad.exec();

    // Comes first because untouched locals would satisfy some of the comparisons below, such as
    // the empty hint.
    QVERIFY(run.ran());
    QCOMPARE(selectedAtStart, pos::StartingText(kind));
    QCOMPARE(lettersShown, kind == InputKind::Text);
    QCOMPARE(shownHint, hint);
    QCOMPARE(stayedOpenSelected, !hint.isEmpty());
    QCOMPARE(pad.blnSave(), saved);
    if (saved)
        QCOMPARE(pad.strResult(), result);
}

// Both rows press the same keys and differ in the finishing button: Sure turns old into k10, Close
// leaves old.
void tst_KeyPads::keyInputFillsTheFieldOnSureAndLeavesItOnClose_data()
{
    QTest::addColumn<QString>("finish");
    QTest::addColumn<QString>("field");
    QTest::newRow("Sure") << "btnSure" << "k10";
    QTest::newRow("Close") << "btnClose" << "old";
}

void tst_KeyPads::keyInputFillsTheFieldOnSureAndLeavesItOnClose()
{
    QFETCH(QString, finish);
    QFETCH(QString, field);

    QWidget window;
    auto *edit = new QLineEdit(QStringLiteral("old"), &window);
    (new QVBoxLayout(&window))->addWidget(edit);
    pos::OpenKeyInputOnDoubleClick(*edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString title;
    // Starts as something other than empty, so the check for an empty text proves that the pad's
    // edit was really read.
    QString startText = QStringLiteral("unread");
    const test::ModalRun run = test::whenModal<pos::TfrmScreenEdit>([&](pos::TfrmScreenEdit *pad) {
        title = pad->windowTitle();
        startText = editOf(pad)->text();
        press(pad, QStringLiteral("btnLetterK"));
        press(pad, QStringLiteral("btnNumber10"));
        press(pad, finish);
    });
    // The pad opens while the double click is handled and is closed again before this call
    // returns, so the field can be compared right after it.
    QTest::mouseDClick(edit, Qt::LeftButton);

    QVERIFY(run.ran());
    QCOMPARE(title, QStringLiteral("Key input"));
    QVERIFY(startText.isEmpty());
    QCOMPARE(edit->text(), field);
}

// Nests two modal pads: q is entered on the first, a double click on its value opens the second,
// and Sure there replaces q with Z. OK on the first pad then hands back Z.
void tst_KeyPads::doubleClickOnTheValueTypesItOnTheKeyInputPad()
{
    pos::TfrmRootInput pad;
    pad.setIntDataType(InputKind::Text);
    const test::ModalRun run = test::whenModal<pos::TfrmRootInput>([](pos::TfrmRootInput *d) {
        press(d, QStringLiteral("btnLetterQ"));
        test::whenModal<pos::TfrmScreenEdit>([](pos::TfrmScreenEdit *keyInput) {
            press(keyInput, QStringLiteral("btnCapsLock"));
            press(keyInput, QStringLiteral("btnLetterZ"));
            press(keyInput, QStringLiteral("btnSure"));
        });
        QTest::mouseDClick(editOf(d), Qt::LeftButton);
        press(d, QStringLiteral("btnOK"));
    });
    pad.exec();

    QVERIFY(run.ran());
    QVERIFY(pad.blnSave());
    QCOMPARE(pad.strResult(), QStringLiteral("Z"));
}

QTEST_MAIN(tst_KeyPads)
#include "tst_keypads.moc"
