/*
 * Drives report windows against a test book and checks what the operator would see: rows, footer
 * sums, explanation text, captions, dialogs and charts. Windows are opened by class name through
 * the module registry into a fresh MDI area, then worked through their actions, panel and grid.
 * RecordingBill is registered for the bill classes, so opening a bill leaves a record of its class
 * and number. The login context carries the bill number and the drill-down conditions from one
 * window to the next. The registry has to be filled before the first test opens a window.
 */
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/reports/forms/QueryChart.h"
#include "backoffice/reports/forms/QuickPanel.h"
#include "backoffice/reports/forms/ReportWindows.h"
#include "backoffice/reports/forms/TfrmRootQryChart.h"
#include "backoffice/reports/forms/TfrmRootReport.h"
#include "backoffice/reports/rules/BillTypes.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include "support/BookSession.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tvx;
using reports::TfrmRootReport;

namespace {

// Stands in for a bill window: records its class and the bill it was asked to open, and
// keeps itself open while `keep` is set, as a bill with unsaved changes does when the
// operator answers No.
class RecordingBill : public frame::TfrmRootMDI {
    Q_OBJECT
public:
    // The bill number is taken from the login context while the window is being built, so whoever
    // opens a bill must have set OpenBillNo beforehand.
    RecordingBill(const QString &className, QWidget *owner)
        : TfrmRootMDI(owner), billNo(frame::context().takeOpenBillNo()), className(className)
    {
        setModuleNo(ModuleNoOfClass(className));
        // Entries are not removed when a window closes, so the size counts openings, not windows
        // still open. Read an entry only while its window is known to be open.
        opened.append(this);
    }
    const QString billNo;
    const QString className;
    static inline QList<RecordingBill *> opened;
    // Shared by all RecordingBill windows, so a value left set would make the bills of a later
    // test refuse to close.
    static inline bool keep = false;

protected:
    // Ignoring the event leaves the window open, and the base class then never sees the close.
    void closeEvent(QCloseEvent *event) override
    {
        if (keep)
            event->ignore();
        else
            TfrmRootMDI::closeEvent(event);
    }
};

// Bills of the server's month and of the month before; one number carries a quote.
const QString Rows = QStringLiteral(
    "DELETE FROM CWExpenseDetail; DELETE FROM CWExpense;"
    "INSERT INTO CWExpense (OrderNo, OrderDate, RePayName, Amount) VALUES ('X1', CURRENT_DATE, 'Till', 10);"
    "INSERT INTO CWExpense (OrderNo, OrderDate, RePayName, Amount) VALUES ('X''2', CURRENT_DATE, 'Bank', 25.5);"
    "INSERT INTO CWExpense (OrderNo, OrderDate, RePayName, Amount) VALUES ('OLD', '2001-01-15', 'Till', 99);"
    "INSERT INTO CWExpenseDetail (OrderNo, SerialNo, ExpenseName, Amount) VALUES ('X1', 1, 'Rent', 4);"
    "INSERT INTO CWExpenseDetail (OrderNo, SerialNo, ExpenseName, Amount) VALUES ('X1', 2, 'Light', 6);"
    "INSERT INTO CWExpenseDetail (OrderNo, SerialNo, ExpenseName, Amount) VALUES ('X''2', 1, 'Rent', 25.5);"
    "DELETE FROM JBClient; DELETE FROM JBClientLevel;"
    "INSERT INTO JBClientLevel (ClientLevelNo, LevelCode, LevelName) VALUES ('L1', 'A', 'Gold');"
    "INSERT INTO JBClientLevel (ClientLevelNo, LevelCode, LevelName) VALUES ('L2', 'B', 'Silver')");

// The window area of the main window, so that a closed window goes at once.
QPointer<QMdiArea> area;

// Gives null when the window did not open or is not a report window, so callers check the result
// first. It needs the area that init() creates.
TfrmRootReport *openMember(const char *className)
{
    return qobject_cast<TfrmRootReport *>(
        frame::OpenModuleWindow(QString::fromLatin1(className), frame::OpenMode::Single, area, nullptr));
}

// The column's values sorted, as the servers' collations order quotes apart.
QStringList column(TfrmRootReport &w, const char *field)
{
    QStringList values;
    for (int row = 0; row < w.dtsReport().rowCount(); ++row)
        values << w.dtsReport().value(row, QString::fromLatin1(field)).toString();
    // Sorting is by character code, where the quote comes before the digits: X'2 stands before X1
    // on any server. Duplicates stay, so the size equals the number of rows.
    values.sort();
    return values;
}

// Looks up the object name, not the caption, in the whole tree of children. An unknown name gives
// null.
QAction *action(QWidget &w, const char *name) { return w.findChild<QAction *>(QString::fromLatin1(name)); }

} // namespace

class tst_ReportWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The book comes first: if it cannot be opened, QVERIFY2 returns here and nothing is
        // registered.
        const Status opened = m_book.open(QStringLiteral("qrywin"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        reports::registerReportWindows();
        for (const reports::BillType &type : reports::BillTypes()) {
            const QString className = type.className;
            // The name is captured by value because the factory runs long after this loop's local
            // string is gone.
            frame::ModuleRegistry::instance().add(
                className, [className](QWidget *owner) { return new RecordingBill(className, owner); });
        }
    }
    // Each test starts from the same rows, an empty record of bills and its own area, so no test
    // depends on the order they run in.
    void init()
    {
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
        RecordingBill::opened.clear();
        RecordingBill::keep = false;
        area = new QMdiArea;
        area->resize(1200, 800);
        // The area has to be shown, as isVisible() is false for a child whose parents are hidden,
        // and the tests ask it of panels.
        area->show();
    }
    void cleanup()
    {
        // Cleared before the test's session ends, so that from here on no bill refuses to close,
        // even if a test stopped halfway.
        RecordingBill::keep = false;
        m_book.endTest();
    }
    void cleanupTestCase() { m_book.close(); }

    void theSummaryOpensOnTheServerMonthWithItsTotals();
    void searchTurnsThePanelIntoConditionsAndPresetsFillIt();
    void aSummaryRowDrillsIntoOneListOwnedByTheSummary();
    void aListRowOpensItsBillUnlessTheOpenBillIsKept();
    void billTypesOpenTheirWindowsThroughTheRegistry();
    void aKeyWithoutSqlOpensEmptyAndSearchDoesNothing();
    void sqlTheServerRejectsOrWithoutItsPlaceIsShownAndRunsNothing_data();
    void sqlTheServerRejectsOrWithoutItsPlaceIsShownAndRunsNothing();
    void theConditionPanelHidesAndTheQuickSearchComesBack();
    void theChartFollowsTheResultAndSavesTheShownChart();

private:
    // One session serves the whole run: opened in initTestCase, restarted with the seeded rows
    // before each test and closed in cleanupTestCase.
    test::BookSession m_book;
};

// Nothing here presses Search, so the rows prove that the window queries by itself on opening,
// with the current month as its period.
void tst_ReportWindows::theSummaryOpensOnTheServerMonthWithItsTotals()
{
    TfrmRootReport *w = openMember("TfrmQryCWExpenseTotal");
    QVERIFY(w);
    QCOMPARE(w->ModuleNo(), QStringLiteral("frmQryCWExpenseTotal"));
    QVERIFY(frame::IsFormOpen(QStringLiteral("frmQryCWExpenseTotal")));
    QCOMPARE(w->windowTitle(), QStringLiteral("Other-Expense Bill  summary"));
    QCOMPARE(w->lblExplain()->text(), QStringLiteral("[ Time:This month ]"));
    QCOMPARE(column(*w, "OrderNo"), (QStringList{"X'2", "X1"}));
    // The date is asked of the server, not of the local clock, so the expected month holds even
    // where the two differ.
    const QDate today = m_book.value("SELECT CURRENT_DATE").toDate();
    QCOMPARE(w->findChild<QDateEdit *>("dtBeginDate")->date(), QDate(today.year(), today.month(), 1));
    // 10 of X1 plus 25.5 of X'2. The 99 of OLD would show here if the period were not applied.
    QCOMPARE(w->dbgReport()->footerValue("Amount").toDouble(), 35.5);
    QVERIFY(w->dbgReport()->footerValue("OrderNo").toString() == QStringLiteral("Total"));
    // tbB drills from a summary row into its list and tbC opens the bill of a list row, so a
    // summary offers the first and hides the second.
    QVERIFY(action(*w, "tbB")->isVisible());
    QVERIFY(!action(*w, "tbC")->isVisible());
    for (const char *caption : {"Advanced Search", "Time", "Refresh", "Hide Condition", "Print", "Export", "exit"}) {
        bool found = false;
        for (QAction *a : w->findChildren<QAction *>())
            found = found || a->text() == QLatin1String(caption);
        QVERIFY2(found, caption);
    }
    QVERIFY(w->CanPrint());

    // What the module's templates are given: the conditions and the operator, and the sort a
    // template asks for.
    report::ReportData data;
    w->SetReportVariables(data);
    // A template variable holds an expression, so plain text has to arrive as a literal within
    // single quotes.
    QCOMPARE(data.variable(QStringLiteral("查询条件"))->expression, QStringLiteral("'[ Time:This month ]'"));
    QCOMPARE(data.variable(QStringLiteral("操作员"))->expression, QStringLiteral("'Administrator'"));
    report::ReportTemplate sorted;
    sorted.variables.append({QStringLiteral("StortStr"), QStringLiteral("'Amount DESC'")});
    w->ReportDataOpened(sorted);
    // By Amount downwards 25.5 comes before 10, so X'2 must now be the first row. The sort works
    // on the result already open.
    QCOMPARE(w->dtsReport().value(0, "OrderNo").toString(), QStringLiteral("X'2"));

    // Export always appends the extension.
    QTemporaryDir dir;
    // Set up before the action is triggered, because the file dialog keeps trigger() from
    // returning until it is closed.
    const test::ModalRun saving = test::whenModal<QFileDialog>([&](QFileDialog *d) {
        d->setDirectory(dir.path());
        d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("x.xls"));
        // QFileDialog declares accept() protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    action(*w, "bExcel")->trigger();
    QVERIFY(saving.ran());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("x.xls.xls"))));

    action(*w, "bQuit")->trigger();
    QVERIFY(!frame::IsFormOpen(QStringLiteral("frmQryCWExpenseTotal")));
}

void tst_ReportWindows::searchTurnsThePanelIntoConditionsAndPresetsFillIt()
{
    TfrmRootReport *w = openMember("TfrmQryCWExpenseTotal");
    QVERIFY(w);
    auto *number = w->findChild<QLineEdit *>("suiEdtOrderNo");
    // A lone quote finds X'2 only if it reaches the server as a value. Joined into the SQL text it
    // would end the literal too early.
    QTest::keyClicks(number, "'");
    // The second round repeats the same search to show that it starts afresh and does not add to
    // the conditions of the first.
    for (int twice = 0; twice < 2; ++twice) {
        QTest::mouseClick(w->pnlSimpleQuery()->findChild<QPushButton *>("suiBtQuery"), Qt::LeftButton);
        QCOMPARE(column(*w, "OrderNo"), QStringList{"X'2"});
        QVERIFY(w->lblExplain()->text().endsWith(QStringLiteral("And [Bill No. containing '] ")));
    }
    // Still two rows after two searches, so the conditions did not pile up.
    QCOMPARE(w->dtsQuery.rowCount(), 2);

    // The panel's period takes a preset and searches with it and the bill number.
    number->clear();
    action(*w, "N7")->trigger(); // Last year
    // With the number cleared the period alone decides. The seeded bills are dated today and in
    // 2001, so last year has none.
    QCOMPARE(column(*w, "OrderNo"), QStringList());
    QCOMPARE(w->findChild<QDateEdit *>("dtBeginDate")->date().month(), 1);

    // With the panel hidden a preset filters by the module's date fields only.
    w->pnlSimpleQuery()->hide();
    // Typed into the hidden panel, this must have no effect: if it were used, X1 alone would come
    // back instead of both bills.
    QTest::keyClicks(number, "X1");
    action(*w, "N4")->trigger(); // This month
    QCOMPARE(column(*w, "OrderNo"), (QStringList{"X'2", "X1"}));
    // The spacing differs from the text a window opens with, "[ Time:This month ]", which shows
    // that the preset built this one without the panel.
    QCOMPARE(w->lblExplain()->text(), QStringLiteral("[Time: This month]"));
}

void tst_ReportWindows::aSummaryRowDrillsIntoOneListOwnedByTheSummary()
{
    TfrmRootReport *summary = openMember("TfrmQryCWExpenseTotal");
    QVERIFY(summary);
    // Moves the current row to the bill, which is the row the drill action works on. The quote in
    // the key has to survive the way into the list's query.
    QVERIFY(summary->dtsReport().locate("OrderNo", "X'2"));
    action(*summary, "tbB")->trigger();
    auto *list = qobject_cast<TfrmRootReport *>(frame::FindOpenForm(QStringLiteral("frmQryCWExpenseDetail")));
    QVERIFY(list);
    QCOMPARE(column(*list, "OrderNo"), QStringList{"X'2"});
    QCOMPARE(list->lblExplain()->text(), QStringLiteral("[ Time:This month ]"));
    // The list takes over the period of the summary's panel too, so that its own Search later
    // starts from the same dates.
    QCOMPARE(list->findChild<QDateEdit *>("dtEndDate")->date(), summary->findChild<QDateEdit *>("dtEndDate")->date());
    // The hand-over sits in the shared login context and must be used up by the list, or the next
    // window opened could pick it up.
    QVERIFY(frame::context().DrillDownWhere.isEmpty());

    // A second drill replaces the list.
    QVERIFY(summary->dtsReport().locate("OrderNo", "X1"));
    // A double click on the grid takes the same path as tbB, here for the other bill.
    emit summary->dbgReport()->rowDoubleClicked(summary->dtsReport().currentRow());
    auto *second = qobject_cast<TfrmRootReport *>(frame::FindOpenForm(QStringLiteral("frmQryCWExpenseDetail")));
    QVERIFY(second && second != list);
    QCOMPARE(column(*second, "ExpenseName"), (QStringList{"Light", "Rent"}));

    // The list's own Search uses its panel again.
    QTest::mouseClick(second->pnlSimpleQuery()->findChild<QPushButton *>("suiBtQuery"), Qt::LeftButton);
    // Two lines of X1 and one of X'2: the key of the drilled row no longer restricts the list,
    // while the month still does.
    QCOMPARE(column(*second, "OrderNo").size(), 3);

    // The summary owns the list it opened, so closing the summary takes the list with it.
    summary->close();
    QVERIFY(!frame::IsFormOpen(QStringLiteral("frmQryCWExpenseDetail")));
}

void tst_ReportWindows::aListRowOpensItsBillUnlessTheOpenBillIsKept()
{
    TfrmRootReport *list = openMember("TfrmQryCWExpenseDetail");
    QVERIFY(list);
    QVERIFY(action(*list, "tbC")->isVisible());
    list->dtsReport().setCurrentRow(0);
    action(*list, "tbC")->trigger();
    QCOMPARE(RecordingBill::opened.size(), 1);
    // The expected number is read from the current row and not written out, as the test does not
    // fix the order of the rows.
    QCOMPARE(RecordingBill::opened[0]->billNo, list->dtsReport().text("OrderNo"));
    QCOMPARE(RecordingBill::opened[0]->ModuleNo(), QStringLiteral("frmCWExpense"));

    RecordingBill::keep = true;
    list->dtsReport().setCurrentRow(2);
    action(*list, "tbC")->trigger();
    // The open bill refused to close, so no second one may be built beside it.
    QCOMPARE(RecordingBill::opened.size(), 1);
    // No bill was built that could take the number, so the list has to clear it. A leftover would
    // be handed to the next bill opened.
    QVERIFY(frame::context().OpenBillNo.isEmpty());

    RecordingBill::keep = false;
    // The same row again, now that the open bill gives way: the refusal before must not have left
    // the list blocked.
    action(*list, "tbC")->trigger();
    QCOMPARE(RecordingBill::opened.size(), 2);
    QCOMPARE(RecordingBill::opened[1]->billNo, list->dtsReport().text("OrderNo"));
    QVERIFY(frame::FindOpenForm(QStringLiteral("frmCWExpense")) == RecordingBill::opened[1]);
}

void tst_ReportWindows::billTypesOpenTheirWindowsThroughTheRegistry()
{
    TfrmRootReport *list = openMember("TfrmQryCWExpenseDetail");
    QVERIFY(list);
    for (const reports::BillType &type : reports::BillTypes()) {
        // A number made from the caption is different for each type, so a bill that received the
        // number of an earlier one would be noticed.
        frame::context().OpenBillNo = QStringLiteral("N-") + type.caption;
        QVERIFY2(list->OpenBillByType(type.caption), qPrintable(type.caption));
        QCOMPARE(RecordingBill::opened.last()->className, type.className);
        QCOMPARE(RecordingBill::opened.last()->billNo, QStringLiteral("N-") + type.caption);
    }
    // One window for each entry of BillTypes(), counted over the whole loop. Adding or removing a
    // type means changing this number.
    QCOMPARE(RecordingBill::opened.size(), 29);
    const int before = RecordingBill::opened.size();
    frame::context().OpenBillNo = QStringLiteral("N-9");
    // A caption without a bill type gives false and opens nothing, even with a bill number waiting
    // in the context.
    QVERIFY(!list->OpenBillByType(QStringLiteral("Saving & Drawing")));
    QCOMPARE(RecordingBill::opened.size(), before);
}

void tst_ReportWindows::aKeyWithoutSqlOpensEmptyAndSearchDoesNothing()
{
    auto *w = new TfrmRootReport;
    w->setMDataSQL(QStringLiteral("SQLNoSuchQuery"));
    w->show();
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("Cannot find the SQl sentense of this module!"));
    // The count is kept so that the check at the end can tell a silent Search from one that shows
    // a message.
    const int shown = m_book.messages().messages.size();
    w->Search();
    QCOMPARE(w->dtsReport().fieldCount(), 0);
    QVERIFY(!w->CanPrint());
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("No data can be printed!"));
    // Exactly one more message, the one from CanPrint(), so Search() itself said nothing.
    QCOMPARE(m_book.messages().messages.size(), shown + 1);
}

void tst_ReportWindows::sqlTheServerRejectsOrWithoutItsPlaceIsShownAndRunsNothing_data()
{
    // Each row gives the SQL to store for the module and a part of the message it must lead to.
    // The conditions go in at %s, so a text with none or with two of them is refused.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unknownTable") << "SELECT a.* FROM NoSuchLevels a WHERE (%s)" << "nosuchlevels";
    QTest::newRow("noPlace") << "SELECT a.* FROM JBClientLevel a" << "exactly one %s";
    QTest::newRow("twoPlaces") << "SELECT a.* FROM JBClientLevel a WHERE (%s) AND (%s)" << "exactly one %s";
}

void tst_ReportWindows::sqlTheServerRejectsOrWithoutItsPlaceIsShownAndRunsNothing()
{
    QFETCH(QString, sql);
    QFETCH(QString, shown);
    const QString own = m_book.value("SELECT DataSql FROM XTSqlData WHERE DataNo = 'SQLQryClientLevel'").toString();
    // Made before the text is changed, so that the module's own SQL returns even when a check
    // below fails and leaves the function. Otherwise later tests would open this module with the
    // broken text.
    const auto restore = qScopeGuard([&] {
        m_book.db()
            .execute("UPDATE XTSqlData SET DataSql = :Sql WHERE DataNo = 'SQLQryClientLevel'", {{"Sql", own}})
            .value();
    });
    m_book.db()
        .execute("UPDATE XTSqlData SET DataSql = :Sql WHERE DataNo = 'SQLQryClientLevel'", {{"Sql", sql}})
        .value();
    auto *w = qobject_cast<reports::TfrmRootQryChart *>(openMember("TfrmQryClientLevel"));
    QVERIFY(w);
    QCOMPARE(m_book.messages().lastTitle(), QStringLiteral("Error!"));
    // Case is ignored because servers differ in how they write a table name in their errors.
    QVERIFY2(m_book.messages().lastText().contains(shown, Qt::CaseInsensitive), qPrintable(m_book.messages().lastText()));
    QCOMPARE(w->dtsReport().rowCount(), 0);
    // The window opens in spite of the error, with a chart that exists but has no labels.
    QVERIFY(w->chart());
    QVERIFY(w->chart()->labels().isEmpty());
}

void tst_ReportWindows::theConditionPanelHidesAndTheQuickSearchComesBack()
{
    TfrmRootReport *w = openMember("TfrmQryCWExpenseDetail");
    QVERIFY(w);
    QAction *toggle = action(*w, "bOtherA");
    toggle->trigger();
    QVERIFY(!w->pnlQueryExplain()->isVisible());
    // The caption names what the next click will do, not the present state, so it changes along
    // with the panel.
    QCOMPARE(toggle->text(), QStringLiteral("Show Condition"));
    toggle->trigger();
    QVERIFY(w->pnlQueryExplain()->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("Hide Condition"));

    // Hidden by hand first, so that the check below proves N8 brings the panel back.
    w->pnlSimpleQuery()->hide();
    action(*w, "N8")->trigger();
    QVERIFY(w->pnlSimpleQuery()->isVisible());
    QCOMPARE(action(*w, "bQuery")->text(), QStringLiteral("Quik Search"));
    QCOMPARE(w->lblExplain()->text(), QStringLiteral("[ Time:This month ]"));
}

void tst_ReportWindows::theChartFollowsTheResultAndSavesTheShownChart()
{
    auto *w = qobject_cast<reports::TfrmRootQryChart *>(openMember("TfrmQryClientLevel"));
    QVERIFY(w);
    QVERIFY2(w->chart(), qPrintable(m_book.messages().lastText()));
    QCOMPARE(w->chart()->labels(), (QStringList{"Gold", "Silver"}));
    QVERIFY(!action(*w, "bQuery")->isVisible());
    QVERIFY(!w->pnlSimpleQuery()->isVisible());
    // The seed removes all clients, so both levels are listed with a quantity of 0 instead of
    // being left out.
    QCOMPARE(w->dbgReport()->footerValue("Qty").toDouble(), 0.0);

    m_book.db().execute("INSERT INTO JBClientLevel (ClientLevelNo, LevelCode, LevelName) VALUES ('L3', 'C', 'Bronze')").value();
    action(*w, "bOtherB")->trigger(); // Refresh
    // Bronze has the last code and was inserted last but comes first, so the labels follow neither
    // the codes nor the order of insertion.
    QCOMPARE(w->chart()->labels(), (QStringList{"Bronze", "Gold", "Silver"}));

    w->cmbChartType()->setCurrentIndex(1);
    // The blank at the end belongs to the caption.
    QCOMPARE(w->cmbChartType()->currentText(), QStringLiteral("Pie "));
    QCOMPARE(w->chart()->kind(), reports::ChartKind::Pie);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("levels.bmp"));
    QVERIFY(w->chart()->savePicture(file));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Bitmap files begin with the letters BM, so this checks the real format and not just the
    // file's extension.
    QCOMPARE(saved.read(2), QByteArray("BM"));

    // The grid toggles instead of drilling down.
    QAction *toggle = action(*w, "tbB");
    QCOMPARE(toggle->text(), QStringLiteral("Hide Condition"));
    // The signal is emitted directly. On a chart window it hides the grid, where on a summary it
    // would open the list.
    emit w->dbgReport()->rowDoubleClicked(0);
    QVERIFY(!w->pnlReport()->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("Show Condition"));
    toggle->trigger();
    QVERIFY(w->pnlReport()->isVisible());
}

// The classes with Q_OBJECT are declared in this source file, so the moc output has to be included
// after them for the program to link.
QTEST_MAIN(tst_ReportWindows)
#include "tst_reportwindows_db.moc"
