/*
 * Runs the bill selection dialogs against stored bills and checks which bills they list, which
 * lines they show and which number they hand back. Most of the tests use the purchase order
 * dialog; a data-driven one repeats the basic path for nine kinds of bill. init() writes the same
 * four purchase orders before each test, dated relative to today because the dialog's first list
 * depends on the current date. A test prepares a whenModal handler, calls exec(), and the handler
 * works the dialog from within exec() until it closes. Only then are the dialog result and
 * OrderNo() compared.
 */
#include "backoffice/bills/forms/pick/TfrmSelectBOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectCKJHOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectCKXSOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectJHExpense.h"
#include "backoffice/bills/forms/pick/TfrmSelectJHPay.h"
#include "backoffice/bills/forms/pick/TfrmSelectReBOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectReSOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectSOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectXSExpense.h"
#include "backoffice/frame/forms/query/TfrmFilterCondition.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"

#include "support/BookSession.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace tvx;
using bills::TfrmRootSelectOrder;
using bills::TfrmSelectBOrder;

namespace {

// Appended to the dictionary's SQL to make it fail. The leading space keeps it apart from the text
// before it, and the script below removes exactly this text again, so both must use the same
// constant.
const QString BrokenBy = QStringLiteral(" AND a.NoSuchColumn = 1");

// The purchase-order list SQL of the template comes back for every test.
const QString Rows = QStringLiteral("DELETE FROM JHOrderDetail; DELETE FROM JHOrder;"
                                    "UPDATE XTSqlData SET DataSql = REPLACE(DataSql, '%1', '') "
                                    "WHERE DataNo = 'SQLSelectBOrder';")
                         .arg(BrokenBy);

// One purchase order to store. The day offset is negative for the past, checkFlag 1 means audited
// and 0 pending, and `lines` is the number of detail rows.
struct StoredBill {
    const char *orderNo;
    int daysFromToday;
    int checkFlag;
    const char *memo;
    int lines;
};

// Today's window holds a pending bill with two lines, an audited one and a pending one on
// the earliest day of the window; one pending bill lies a day before it.
const QList<StoredBill> Bills{{"PO0012A", 0, 0, "urgent", 2},
                              {"PO10012", 0, 1, "", 1},
                              {"PO0300", -15, 0, "", 1},
                              {"PO0100", -16, 0, "urgent, late", 1}};

// The texts are sorted, so the comparisons do not depend on the order in which the query returns
// the bills.
QStringList columnTexts(const db::DataSet &rows, const QString &field)
{
    QStringList texts;
    for (int r = 0; r < rows.rowCount(); ++r)
        texts << rows.value(r, field).toString();
    texts.sort();
    return texts;
}

// Gives the data set row of a bill, or -1 when it is not listed.
int rowOf(const db::DataSet &rows, const QString &orderNo)
{
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, QStringLiteral("OrderNo")).toString() == orderNo)
            return r;
    return -1;
}

// The centre of the bill's row in the bill grid, where the operator clicks it.
QPoint rowPoint(TfrmRootSelectOrder &d, const QString &orderNo)
{
    QTableView *view = d.dbgMain()->view();
    // The data set row is used as the view row, which requires the grid to show the rows in data
    // set order. A bill that is not listed gives an invalid index and so no usable point.
    return view->visualRect(view->model()->index(rowOf(d.dtsMain(), orderNo), 0)).center();
}

// Null when the dialog has no button of that name.
QPushButton *button(QWidget &w, const char *name) { return w.findChild<QPushButton *>(QString::fromLatin1(name)); }

} // namespace

// The book is opened once for the class. Every test starts from the same stored bills, so none
// depends on what another one left in the purchase order tables.
class tst_BillPickDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("billpick"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
    }
    void init()
    {
        // Clears the purchase orders and repairs the list SQL, in case
        // brokenDictionarySqlIsReported ran before.
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
        const QDate today = QDate::currentDate();
        for (const StoredBill &b : Bills) {
            const QString no = QString::fromLatin1(b.orderNo);
            // The time is 18:00, so a bill of today is listed only if the end date of the query
            // covers the whole day and not just its midnight.
            auto st = m_book.db().execute(
                QStringLiteral("INSERT INTO JHOrder (OrderNo, OrderDate, CheckFlag, Memo) VALUES (:No, :At, :Flag, :Memo)"),
                {{"No", no}, {"At", QDateTime(today.addDays(b.daysFromToday), QTime(18, 0))}, {"Flag", b.checkFlag},
                 {"Memo", QString::fromLatin1(b.memo)}});
            QVERIFY2(st.ok(), qPrintable(st.error()));
            // Serials start at 1 and the quantities are 10, 20 and so on; PO0012A gets two lines.
            for (int serial = 1; serial <= b.lines; ++serial) {
                auto line = m_book.db().execute(
                    QStringLiteral("INSERT INTO JHOrderDetail (OrderNo, SerialNo, Quantity) VALUES (:No, :S, :Q)"),
                    {{"No", no}, {"S", serial}, {"Q", serial * 10}});
                QVERIFY2(line.ok(), qPrintable(line.error()));
            }
        }
    }
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void firstListHoldsPendingBillsOfSixteenDaysWithTheLinesOfTheBillClicked();
    void numberPartAndStateNarrowTheListAndEnterChoosesTheBill();
    void callerConditionOnAuditedBillsFixesTheState();
    void advancedSearchIgnoresDatesAndNumberAndClearsTheirEditors();
    void badDateIsRefusedAndEmptyListChoosesNothing();
    void brokenDictionarySqlIsReported();
    void everyKindListsAndPicksItsOwnBills_data();
    void everyKindListsAndPicksItsOwnBills();

private:
    test::BookSession m_book;
};

// The dialog is opened without any input. Its window runs from 15 days back up to and including
// today, which makes sixteen days.
void tst_BillPickDialog::firstListHoldsPendingBillsOfSixteenDaysWithTheLinesOfTheBillClicked()
{
    TfrmSelectBOrder dialog;
    const QDate today = QDate::currentDate();
    auto run = test::whenModal<TfrmSelectBOrder>([&](TfrmSelectBOrder *d) {
        QCOMPARE(d->dbtBeginDate()->text(), today.addDays(-15).toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(d->dbtEndDate()->text(), today.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(d->suicmbStatus()->currentText(), QStringLiteral("Pending bill"));
        QVERIFY(d->suicmbStatus()->isEnabled());
        // PO0300 lies on the first day of the window and still counts. PO10012 is missing because
        // it is audited, and PO0100 because it is 16 days old.
        QCOMPARE(columnTexts(d->dtsMain(), QStringLiteral("OrderNo")), QStringList({"PO0012A", "PO0300"}));
        QVERIFY(!d->dbgMain()->columns().isEmpty());

        QTableView *view = d->dbgMain()->view();
        // PO0012A is clicked last, so it is the current bill when the select button is pressed.
        for (const auto &[no, lines] : {std::pair{"PO0300", 1}, {"PO0012A", 2}}) {
            const QString orderNo = QString::fromLatin1(no);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowPoint(*d, orderNo));
            QCOMPARE(d->dtsMain().text(QStringLiteral("OrderNo")), orderNo);
            // The detail rows must number as expected and all carry the number of the clicked
            // bill: two times PO0012A, one time PO0300.
            QCOMPARE(columnTexts(d->dtsDetail(), QStringLiteral("OrderNo")), QStringList(lines, orderNo));
        }
        button(*d, "btSelect")->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Shows that the handler really ran.
    QVERIFY(run.ran());
    QCOMPARE(dialog.OrderNo(), QStringLiteral("PO0012A"));
    // The recorder keeps messages instead of showing them; a normal pick must raise none.
    QVERIFY2(m_book.messages().messages.isEmpty(), qPrintable(m_book.messages().texts().join(u'|')));
}

// Both PO0012A and PO10012 contain "0012", so the state decides between them. The number stays in
// its box for all three queries.
void tst_BillPickDialog::numberPartAndStateNarrowTheListAndEnterChoosesTheBill()
{
    TfrmSelectBOrder dialog;
    auto run = test::whenModal<TfrmSelectBOrder>([](TfrmSelectBOrder *d) {
        // The click comes first because the box is worked as an operator would, with focus and
        // then keys.
        QTest::mouseClick(d->edtOrderNo(), Qt::LeftButton);
        QTest::keyClicks(d->edtOrderNo(), QStringLiteral("0012"));
        QTest::keyClick(d->edtOrderNo(), Qt::Key_Return);
        // With the state still at pending, the audited PO10012 is left out although its number
        // matches.
        QCOMPARE(columnTexts(d->dtsMain(), QStringLiteral("OrderNo")), QStringList({"PO0012A"}));

        d->suicmbStatus()->setCurrentIndex(d->suicmbStatus()->findText(QStringLiteral("All bill")));
        button(*d, "btQuery")->click();
        QCOMPARE(columnTexts(d->dtsMain(), QStringLiteral("OrderNo")), QStringList({"PO0012A", "PO10012"}));

        d->suicmbStatus()->setCurrentIndex(d->suicmbStatus()->findText(QStringLiteral("Audited bill")));
        button(*d, "btQuery")->click();
        QCOMPARE(columnTexts(d->dtsMain(), QStringLiteral("OrderNo")), QStringList({"PO10012"}));
        QTableView *view = d->dbgMain()->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowPoint(*d, QStringLiteral("PO10012")));
        // Enter in the grid accepts the current bill without the select button.
        QTest::keyClick(view, Qt::Key_Return);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(run.ran());
    QCOMPARE(dialog.OrderNo(), QStringLiteral("PO10012"));
}

// A condition given by the caller that asks for audited bills must move the state box to "Audited
// bill" and lock it, so the operator cannot choose a state that contradicts it.
void tst_BillPickDialog::callerConditionOnAuditedBillsFixesTheState()
{
    TfrmSelectBOrder dialog;
    // The value for NotMemo is bound, not written into the text. PO10012 has an empty memo and
    // passes the test against "x", so the check also covers that parameters reach the query.
    dialog.setWhereStr({QStringLiteral(" a.checkflag = 1 AND a.Memo <> :NotMemo"), {{QStringLiteral("NotMemo"), QStringLiteral("x")}}});
    auto run = test::whenModal<TfrmSelectBOrder>([](TfrmSelectBOrder *d) {
        QCOMPARE(d->suicmbStatus()->currentText(), QStringLiteral("Audited bill"));
        QVERIFY(!d->suicmbStatus()->isEnabled());
        QCOMPARE(columnTexts(d->dtsMain(), QStringLiteral("OrderNo")), QStringList({"PO10012"}));
        button(*d, "suiButton6")->click();
    });
    // Leaving without a choice must hand back no number, even though one bill was listed.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(run.ran());
    QCOMPARE(dialog.OrderNo(), QString());
}

// The advanced search replaces the quick filters. Its conditions come from a second dialog opened
// on top of the first.
void tst_BillPickDialog::advancedSearchIgnoresDatesAndNumberAndClearsTheirEditors()
{
    TfrmSelectBOrder dialog;
    auto run = test::whenModal<TfrmSelectBOrder>([](TfrmSelectBOrder *d) {
        // This number would exclude PO0100 if the advanced search still used it.
        QTest::keyClicks(d->edtOrderNo(), QStringLiteral("0012"));
        // The inner handler is prepared before suiButton3 is clicked, since that click blocks
        // until the filter dialog has closed.
        test::whenModal<frame::TfrmFilterCondition>([](frame::TfrmFilterCondition *f) {
            auto *field = f->findChild<QComboBox *>(QStringLiteral("cmbFieldName"));
            field->setCurrentIndex(field->findText(QStringLiteral("Memo")));
            QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("edtValue")), QStringLiteral("urgent"));
            // The condition has to be added to the list before the filter is saved.
            f->findChild<QPushButton *>(QStringLiteral("suitbAdd"))->click();
            f->findChild<QPushButton *>(QStringLiteral("suitbSave"))->click();
        });
        button(*d, "suiButton3")->click();
        // "urgent" matches "urgent" and "urgent, late". PO0100 is one day too old for the date
        // window and its number lacks "0012", so its presence shows that both filters were
        // ignored.
        QCOMPARE(columnTexts(d->dtsMain(), QStringLiteral("OrderNo")), QStringList({"PO0012A", "PO0100"}));
        QVERIFY(d->ExplainWhere().contains(QStringLiteral("urgent")));
        // The emptied boxes tell the operator that they had no part in this result.
        for (QLineEdit *e : {d->dbtBeginDate(), d->dbtEndDate(), d->edtOrderNo()})
            QCOMPARE(e->text(), QString());
        // The lines must follow the new list at once, before a row is clicked.
        QCOMPARE(d->dtsDetail().value(0, QStringLiteral("OrderNo")).toString(), d->dtsMain().text(QStringLiteral("OrderNo")));
        QWidget *rows = d->dbgMain()->view()->viewport();
        // The single click makes PO0100 the cell of the last press, which the double click needs
        // to be taken.
        QTest::mouseClick(rows, Qt::LeftButton, {}, rowPoint(*d, QStringLiteral("PO0100")));
        QTest::mouseDClick(rows, Qt::LeftButton, {}, rowPoint(*d, QStringLiteral("PO0100")));
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(run.ran());
    QCOMPARE(dialog.OrderNo(), QStringLiteral("PO0100"));
    QVERIFY2(m_book.messages().messages.isEmpty(), qPrintable(m_book.messages().texts().join(u'|')));
}

// Two cases in one dialog: a date that cannot be read leaves the old list standing, while a valid
// period without bills empties it.
void tst_BillPickDialog::badDateIsRefusedAndEmptyListChoosesNothing()
{
    TfrmSelectBOrder dialog;
    auto run = test::whenModal<TfrmSelectBOrder>([this](TfrmSelectBOrder *d) {
        QTest::mouseClick(d->dbtBeginDate(), Qt::LeftButton);
        d->dbtBeginDate()->clear();
        // February has no 30th day, so the text looks like a date but is none.
        QTest::keyClicks(d->dbtBeginDate(), QStringLiteral("2026-02-30"));
        QTest::keyClick(d->dbtBeginDate(), Qt::Key_Return);
        QCOMPARE(m_book.messages().lastText(), QStringLiteral("Please choose the  date to query!"));
        // The list from before the bad date is still there.
        QCOMPARE(columnTexts(d->dtsMain(), QStringLiteral("OrderNo")), QStringList({"PO0012A", "PO0300"}));

        // Both dates are set, which also replaces the bad text. The stored bills lie close to
        // today, so this period holds none.
        d->dbtBeginDate()->setText(QStringLiteral("2001-01-01"));
        d->dbtEndDate()->setText(QStringLiteral("2001-01-31"));
        button(*d, "btQuery")->click();
        QVERIFY(d->dtsMain().isEmpty());
        QVERIFY(d->dtsDetail().isEmpty());
        // With no current bill, select must end the dialog as Rejected and leave the number empty.
        button(*d, "btSelect")->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(run.ran());
    QCOMPARE(dialog.OrderNo(), QString());
}

// A query that fails must give an empty list and a message titled "Error!", and the dialog must
// still be able to close.
void tst_BillPickDialog::brokenDictionarySqlIsReported()
{
    // The text is broken before the dialog is built, so its first list already runs into the
    // failure. The next init() takes the addition out again.
    auto st = m_book.db().execute(
        QStringLiteral("UPDATE XTSqlData SET DataSql = DataSql || :Broken WHERE DataNo = 'SQLSelectBOrder'"),
        {{QStringLiteral("Broken"), BrokenBy}});
    QVERIFY2(st.ok(), qPrintable(st.error()));
    TfrmSelectBOrder dialog;
    auto run = test::whenModal<TfrmSelectBOrder>([](TfrmSelectBOrder *d) {
        QVERIFY(d->dtsMain().isEmpty());
        button(*d, "btSelect")->click();
    });
    dialog.exec();
    QVERIFY(run.ran());
    QCOMPARE(dialog.OrderNo(), QString());
    // Just the beginning of the message is compared, so text following it does not matter.
    QVERIFY(m_book.messages().lastText().startsWith(QStringLiteral("The SQL sentence of the DD has solecism!")));
    QCOMPARE(m_book.messages().lastTitle(), QStringLiteral("Error!"));
}

using DialogFactory = std::function<TfrmRootSelectOrder *()>;
// Qt Test stores the values of a data column as meta types, so the function type must be declared
// as one before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(DialogFactory)

void tst_BillPickDialog::everyKindListsAndPicksItsOwnBills_data()
{
    QTest::addColumn<DialogFactory>("create");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("table");
    // A row holds a function and not a dialog, so the window is created inside the test, after its
    // bills are stored. Captions are read as UTF-8 because one of them is Chinese.
    const auto kind = [](const char *name, DialogFactory create, const char *caption, const char *table) {
        QTest::newRow(name) << create << QString::fromUtf8(caption) << QString::fromLatin1(table);
    };
    kind("purchase order", [] { return new TfrmSelectBOrder; }, "Order List", "JHOrder");
    kind("purchase stock", [] { return new bills::TfrmSelectCKJHOrder; }, "Select Purchase Bill", "CKJHCheck");
    kind("purchase return", [] { return new bills::TfrmSelectReBOrder; }, "Order List", "JHReOrder");
    kind("purchase expense", [] { return new bills::TfrmSelectJHExpense; }, "Bill List", "JHExpense");
    kind("supplier payment", [] { return new bills::TfrmSelectJHPay; }, "Bill List", "JHPay");
    kind("sales order", [] { return new bills::TfrmSelectSOrder; }, "Bill List", "XSOrder");
    kind("sales return", [] { return new bills::TfrmSelectReSOrder; }, "Bill List", "XSReOrder");
    kind("sales stock", [] { return new bills::TfrmSelectCKXSOrder; }, "选择销售出库单", "CKXSCheck");
    kind("sales expense", [] { return new bills::TfrmSelectXSExpense; }, "Bill List", "XSExpense");
}

// Relies on the naming rule that the lines of a table are kept in the same name with "Detail"
// added, such as CKXSCheck and CKXSCheckDetail.
void tst_BillPickDialog::everyKindListsAndPicksItsOwnBills()
{
    QFETCH(DialogFactory, create);
    QFETCH(QString, caption);
    QFETCH(QString, table);
    db::Connection &db = m_book.db();
    // init() clears the purchase order tables only, so the tables of the other kinds are emptied
    // here, lines before bills.
    QVERIFY(db.executeScript(QStringLiteral("DELETE FROM %1Detail; DELETE FROM %1").arg(table)));
    for (const char *no : {"K1", "K2"}) {
        // A table name cannot be bound as a parameter and is put into the text; the number and
        // date are bound.
        auto st = db.execute(QStringLiteral("INSERT INTO %1 (OrderNo, OrderDate, CheckFlag) VALUES (:No, :At, 0)").arg(table),
                             {{"No", QString::fromLatin1(no)}, {"At", QDateTime::currentDateTime()}});
        QVERIFY2(st.ok(), qPrintable(st.error()));
    }
    // K2 gets a line and K1 none, so the two clicks below can be told apart by the row count.
    auto line = db.execute(QStringLiteral("INSERT INTO %1Detail (OrderNo, SerialNo) VALUES ('K2', 1)").arg(table));
    QVERIFY2(line.ok(), qPrintable(line.error()));
    std::unique_ptr<TfrmRootSelectOrder> dialog(create());
    QCOMPARE(dialog->windowTitle(), caption);
    // The handler is written for the common base class, so one body serves the nine dialog types.
    auto run = test::whenModal<TfrmRootSelectOrder>([&](TfrmRootSelectOrder *d) {
        QCOMPARE(columnTexts(d->dtsMain(), QStringLiteral("OrderNo")), QStringList({"K1", "K2"}));
        QTableView *view = d->dbgMain()->view();
        // K1 must show no lines, and K2 one. K2 comes last and is therefore the bill that select
        // hands back.
        for (const auto &[no, lines] : {std::pair{"K1", 0}, {"K2", 1}}) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowPoint(*d, QString::fromLatin1(no)));
            QCOMPARE(d->dtsDetail().rowCount(), lines);
        }
        button(*d, "btSelect")->click();
    });
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    QVERIFY(run.ran());
    QCOMPARE(dialog->OrderNo(), QStringLiteral("K2"));
    QVERIFY2(m_book.messages().messages.isEmpty(), qPrintable(m_book.messages().texts().join(u'|')));
    // The test's own rows are removed again, in the same order as above.
    QVERIFY(db.execute(QStringLiteral("DELETE FROM %1Detail").arg(table)));
    QVERIFY(db.execute(QStringLiteral("DELETE FROM %1").arg(table)));
}

QTEST_MAIN(tst_BillPickDialog)
#include "tst_billpickdialog_db.moc"
