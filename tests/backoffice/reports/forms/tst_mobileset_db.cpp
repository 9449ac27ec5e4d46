/*
 * Drives the mobile settings dialog against a single seeded row of MB_SysSet and reads the row
 * back with SQL. The dialog loads the row, the test changes its fields, and then OK must store
 * them while Cancel must leave the table as it was. A second test makes the save fail by taking
 * the table away for the length of one click. Each test gets a newly seeded row from init(), so
 * they do not depend on one another.
 */
#include "backoffice/reports/forms/pda/TfrmMobileSet.h"

#include "support/BookSession.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace tvx;
using reports::TfrmMobileSet;

class tst_MobileSet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("mobileset"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
    }
    void init()
    {
        const Status started = m_book.startTest(QStringLiteral(
            "DELETE FROM MB_SysSet;"
            "INSERT INTO MB_SysSet (AddGoodsCount, RptLines, Chart3D, ChartQuantityTotal, ChartBar, ChartMonth) "
            "VALUES (10, 20, '0', '0', '1', '0')"));
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void okSavesTheShownRowAndCancelDropsTheChanges_data();
    void okSavesTheShownRowAndCancelDropsTheChanges();
    void aFailedSaveSaysSoAndKeepsTheDialog();

private:
    // Packs the row into one string: the two numbers, then the flags for 3D, quantity total, bar
    // and month without separators. The seeded row reads 10/20/0010, where only the bar flag is
    // set.
    QString row() { return m_book.value("SELECT AddGoodsCount || '/' || RptLines || '/' || Chart3D || ChartQuantityTotal "
                                        "|| ChartBar || ChartMonth FROM MB_SysSet").toString(); }
    test::BookSession m_book;
};

void tst_MobileSet::okSavesTheShownRowAndCancelDropsTheChanges_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("stored");
    // With OK, 7 and 25 are stored, 3D and quantity go on, bar goes off and month stays off: 1100.
    QTest::newRow("ok") << true << "7/25/1100";
    QTest::newRow("cancel") << false << "10/20/0010";
}

void tst_MobileSet::okSavesTheShownRowAndCancelDropsTheChanges()
{
    QFETCH(bool, ok);
    QFETCH(QString, stored);
    TfrmMobileSet w;
    // Shown with show() rather than exec(), so the test keeps control and can click the buttons
    // itself.
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Mobile Paramters"));
    QCOMPARE(w.edtAddGoodsCount()->value(), 10);
    QCOMPARE(w.edtRptLines()->value(), 20);
    QVERIFY(!w.chkChart3D()->isChecked());
    QVERIFY(!w.rbQuantityTotal()->isChecked());
    QVERIFY(w.rbBar()->isChecked());
    QVERIFY(!w.rbMonth()->isChecked());

    w.edtAddGoodsCount()->setValue(7);
    w.edtRptLines()->setValue(25);
    // On the indicator: a button stretched by its layout takes clicks on its box and text only.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(w.chkChart3D()),
                                    static_cast<QAbstractButton *>(w.rbQuantityTotal()),
                                    static_cast<QAbstractButton *>(w.findChild<QRadioButton *>(QStringLiteral("rbLine")))})
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QVERIFY(w.chkChart3D()->isChecked());
    QVERIFY(w.rbQuantityTotal()->isChecked());
    // Nobody clicked the bar button; choosing the line button in the same group switched it off.
    QVERIFY(!w.rbBar()->isChecked());
    QTest::mouseClick(ok ? w.btnOK() : w.btnCancel(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(row(), stored);
    QVERIFY(m_book.messages().messages.isEmpty());
}

void tst_MobileSet::aFailedSaveSaysSoAndKeepsTheDialog()
{
    // Without a row the dialog still opens and shows 0.
    QVERIFY(m_book.db().execute(QStringLiteral("DELETE FROM MB_SysSet")));
    TfrmMobileSet w;
    w.show();
    QCOMPARE(w.edtAddGoodsCount()->value(), 0);
    // The rename comes after loading, so the dialog opens normally and only the save runs into the
    // missing table.
    QVERIFY(m_book.db().execute(QStringLiteral("ALTER TABLE MB_SysSet RENAME TO MB_SysSetAway")));
    QTest::mouseClick(w.btnOK(), Qt::LeftButton);
    // The table gets its name back before anything is checked, because a failing check leaves the
    // function at once and the later tests would find no table.
    const Status back = Status::of(m_book.db().execute(QStringLiteral("ALTER TABLE MB_SysSetAway RENAME TO MB_SysSet")));
    QVERIFY2(back.ok(), qPrintable(back.error()));
    QVERIFY2(m_book.messages().lastText().startsWith(QStringLiteral("Save Error!")), qPrintable(m_book.messages().lastText()));
    // A failed save must keep the dialog open with its input, add no row and leave no transaction
    // pending.
    QVERIFY(w.isVisible());
    QCOMPARE(m_book.value("SELECT COUNT(*) FROM MB_SysSet").toInt(), 0);
    QVERIFY(!m_book.db().inTransaction());
}

QTEST_MAIN(tst_MobileSet)
#include "tst_mobileset_db.moc"
