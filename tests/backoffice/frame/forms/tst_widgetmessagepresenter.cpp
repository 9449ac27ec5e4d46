/*
 * Drives a message box built by the presenter and checks its title, text, icon, default button and
 * the answer handed back. The data slot fills a table and Qt Test runs the test slot once per row.
 * A callback armed before the call to show() records what the box displays and presses a button;
 * the comparisons follow after show() has returned.
 */
#include "shared/widgets/WidgetMessagePresenter.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace tvx::frame;

// Qt Test stores table cells by metatype, so addColumn and QFETCH need these types declared first.
// The macro specialises a template and therefore stands outside any namespace.
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageAnswer)

class tst_WidgetMessagePresenter : public QObject {
    Q_OBJECT

private slots:
    void showsTheMessageAndAnswersWithTheButton_data();
    void showsTheMessageAndAnswersWithTheButton();
};

void tst_WidgetMessagePresenter::showsTheMessageAndAnswersWithTheButton_data()
{
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<MessageAnswer>("defaultAnswer");
    // Icon and default button travel as int so that they compare directly with the captured
    // values, which start at -1 and match no row until a box has been seen.
    QTest::addColumn<int>("expectedIcon");
    QTest::addColumn<int>("expectedDefault");
    QTest::addColumn<bool>("pressDefault");  // else the first other button
    QTest::addColumn<MessageAnswer>("answer");

    QTest::newRow("hint, OK") << MessageIcon::Information << MessageButtons::Ok << MessageAnswer::Ok
                              << int(QMessageBox::Information) << int(QMessageBox::Ok) << true << MessageAnswer::Ok;
    QTest::newRow("exit question, default No") << MessageIcon::Question << MessageButtons::YesNo << MessageAnswer::No
                                               << int(QMessageBox::Question) << int(QMessageBox::No) << true
                                               << MessageAnswer::No;
    // Here the default stays No while the other button is pressed, so the answer must be Yes. A
    // presenter that merely returned the default would fail this row.
    QTest::newRow("question answered Yes") << MessageIcon::Question << MessageButtons::YesNo << MessageAnswer::No
                                           << int(QMessageBox::Question) << int(QMessageBox::No) << false
                                           << MessageAnswer::Yes;
    QTest::newRow("error, OK or Cancel") << MessageIcon::Error << MessageButtons::OkCancel << MessageAnswer::Cancel
                                         << int(QMessageBox::Critical) << int(QMessageBox::Cancel) << false
                                         << MessageAnswer::Ok;
}

void tst_WidgetMessagePresenter::showsTheMessageAndAnswersWithTheButton()
{
    QFETCH(MessageIcon, icon);
    QFETCH(MessageButtons, buttons);
    QFETCH(MessageAnswer, defaultAnswer);
    QFETCH(int, expectedIcon);
    QFETCH(int, expectedDefault);
    QFETCH(bool, pressDefault);
    QFETCH(MessageAnswer, answer);

    QString title, text;
    int shownIcon = -1, shownDefault = -1;
    // This has to be armed before show(), which returns only with an answer. The lambda writes to
    // locals by reference, so those must outlive the call.
    const tvx::test::ModalRun shown = tvx::test::whenModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        shownIcon = box->icon();
        shownDefault = box->standardButton(box->defaultButton());
        QAbstractButton *press = box->defaultButton();
        // Rows with pressDefault false have two buttons, which leaves exactly one candidate other
        // than the default.
        if (!pressDefault)
            for (QAbstractButton *b : box->buttons())
                if (b != box->defaultButton())
                    press = b;
        press->click();
    });

    WidgetMessagePresenter presenter;
    const Message message{QStringLiteral("Hint"), QStringLiteral("Are you sure to exit the system?"), icon, buttons,
                          defaultAnswer};
    QCOMPARE(presenter.show(message), answer);
    // Confirms that the callback met a box, so the values compared below were really captured.
    QVERIFY(shown.ran());
    QCOMPARE(title, QStringLiteral("Hint"));
    QCOMPARE(text, QStringLiteral("Are you sure to exit the system?"));
    QCOMPARE(shownIcon, expectedIcon);
    QCOMPARE(shownDefault, expectedDefault);
}

QTEST_MAIN(tst_WidgetMessagePresenter)
#include "tst_widgetmessagepresenter.moc"
