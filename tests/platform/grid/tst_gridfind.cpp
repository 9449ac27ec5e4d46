// The grid's find: the next row holding a text, in every shown column or in one, through the
// grid and through its dialog as the operator uses it.

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridFindDialog.h"

#include "SampleLines.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace tvx;
using grid::DataGrid;

namespace {

// With visible false the column still belongs to the grid but is not shown, which the
// hidden-column case below relies on.
grid::GridColumn column(const char *field, const char *caption, bool visible = true)
{
    grid::GridColumn c;
    c.field = QString::fromLatin1(field);
    c.caption = QString::fromLatin1(caption);
    c.visible = visible;
    return c;
}

} // namespace

// Qt Test runs the private slots as tests. The slot ending in _data only fills a table, and the
// slot it is named after then runs once for each row, so the two names must keep matching.
class tst_GridFind : public QObject {
    Q_OBJECT

private slots:
    void findNextMovesToTheNextRowThatHoldsTheText_data();
    void findNextMovesToTheNextRowThatHoldsTheText();
    void theDialogFindsFromTheGridsCurrentRowAndSaysWhenNothingHoldsTheText();
};

void tst_GridFind::findNextMovesToTheNextRowThatHoldsTheText_data()
{
    // QFETCH looks these columns up by name at run time, so name and type have to agree with the
    // test below.
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("found");  // -1: not found, the current row stays

    QTest::newRow("any column, after the current row") << 0 << "hat" << QString() << false << 1;
    QTest::newRow("around past the last row") << 3 << "shoes" << QString() << false << 0;
    // The search goes through the other rows first and ends at the current one. Found and current
    // are both 2 here, so only the true result tells this case from a failed find.
    QTest::newRow("the current row comes last") << 2 << "Hat" << "GoodsName" << false << 2;
    QTest::newRow("one field only") << 0 << "Hats" << "GoodsName" << false << -1;
    QTest::newRow("letter case") << 0 << "hat" << QString() << true << -1;
    QTest::newRow("shown numbers") << 0 << "1.5" << QString() << false << 1;
    QTest::newRow("a hidden column is not searched") << 0 << "35.125" << QString() << false << -1;
    // QString::contains() is true for an empty text, so without a rule of its own an empty search
    // would stop at the next row.
    QTest::newRow("an empty text finds nothing") << 1 << "" << QString() << false << -1;
}

void tst_GridFind::findNextMovesToTheNextRowThatHoldsTheText()
{
    QFETCH(int, current);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(bool, matchCase);
    QFETCH(int, found);
    db::DataSet ds = test::sampleLines();
    DataGrid grid;
    grid.setDataSet(&ds);
    grid.setColumns({column("TypeName", "Type"), column("GoodsCode", "Code"), column("GoodsName", "Name"),
                     column("Quantity", "Qty"), column("CostPrice", "Cost", false)});
    QVERIFY(ds.setCurrentRow(current));

    QCOMPARE(grid.findNext(text, field, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive), found >= 0);
    QCOMPARE(ds.currentRow(), found >= 0 ? found : current);
    grid.setDataSet(nullptr);
}

void tst_GridFind::theDialogFindsFromTheGridsCurrentRowAndSaysWhenNothingHoldsTheText()
{
    db::DataSet ds = test::sampleLines();
    DataGrid grid;
    grid.setDataSet(&ds);
    grid.setColumns({column("TypeName", "Goods|Type"), column("GoodsCode", "Code"), column("GoodsName", "Name")});
    grid.setFindDialog(true);
    grid.show();
    grid.activateWindow();
    // A widget gets the focus only once its window is active, so the test waits before it sets the
    // focus and sends the key.
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.view()->setFocus();

    QStringList lookIn;
    QString outcome;
    // Set up before Ctrl+F is sent, because the dialog is modal and has to be driven while it is
    // open. The results go into locals that are compared after reject() has closed it.
    test::whenModal<grid::GridFindDialog>([&](grid::GridFindDialog *dialog) {
        auto *in = dialog->findChild<QComboBox *>(QStringLiteral("cbxFindIn"));
        for (int i = 0; i < in->count(); ++i)
            lookIn << in->itemText(i);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edtFindText")), QStringLiteral("Hat"));
        // Entry 1 is the first grid column, since entry 0 stands for all columns.
        in->setCurrentIndex(1);
        dialog->findChild<QPushButton *>(QStringLiteral("btnFindNext"))->click();
        // The first find moves the grid's current row, and the second goes on from there.
        dialog->findChild<QPushButton *>(QStringLiteral("btnFindNext"))->click();
        in->setCurrentIndex(0);
        dialog->findChild<QCheckBox *>(QStringLiteral("chkMatchCase"))->setChecked(true);
        // setText() replaces the "Hat" typed earlier, where more key clicks would add to it.
        dialog->findChild<QLineEdit *>(QStringLiteral("edtFindText"))->setText(QStringLiteral("belt"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnFindNext"))->click();
        outcome = dialog->findChild<QLabel *>(QStringLiteral("lblOutcome"))->text();
        dialog->reject();
    });
    QTest::keyClick(grid.view(), Qt::Key_F, Qt::ControlModifier);

    QCOMPARE(lookIn, QStringList({QStringLiteral("All columns"), QStringLiteral("Goods Type"), QStringLiteral("Code"),
                                  QStringLiteral("Name")}));
    // The failed search for "belt" ran last, so row 3 also shows that it left the current row
    // alone.
    QCOMPARE(ds.currentRow(), 3);
    QCOMPARE(outcome, QStringLiteral("\"belt\" was not found."));
    grid.setDataSet(nullptr);
}

// QTEST_MAIN makes the application object the widgets need. The moc file is included after the
// class because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_GridFind)
#include "tst_gridfind.moc"
