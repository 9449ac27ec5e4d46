/*
 * Drives the kit assembly window as an operator would, against a seeded book, from choosing a kit
 * to auditing the bill. The typed warehouse and kit fill the component lines, the header quantity
 * scales them, and the audit moves components out of stock and kits in. The seed goes in once when
 * the book is opened, while Rows puts stock and bills back before each test. Procedures, postings
 * and windows are registered before any window is created.
 */
#include "accountdb/Procedures.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/stock/forms/assembly/AssemblyWindows.h"
#include "backoffice/stock/forms/assembly/TfrmCKCombine.h"

#include "support/BookSession.h"
#include "support/MessageRecorder.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tvx;

namespace {

// Kit AK1 is made of 2 belts AG1 (cost 4) and 1 cap AG2 (cost 2); AK2 lists no components.
// Warehouse ASW1 holds 20 belts and 10 caps, each in its "001" colour/size row.
const QString Seed = QStringLiteral(
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('ASW1', 'ASW1', 'Kit store');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BaseUnit, CostPrice, CSOptions, CombineFlag, StopFlag) VALUES "
    "('AK1', 'AK1', 'Kit', 'set', 0, 0, 1, 0), ('AK2', 'AK2', 'Empty kit', 'set', 0, 0, 1, 0), "
    "('AG1', 'AG1', 'Belt', 'pc', 4, 0, 0, 0), ('AG2', 'AG2', 'Cap', 'pc', 2, 0, 0, 0);"
    "INSERT INTO JBGoodsCombine (GoodsNo, CGoodsNo, Quantity) VALUES ('AK1', 'AG1', 2), ('AK1', 'AG2', 1)");
// Sets back what an audit changes, including the cost price of AK1, so a test doesn't depend on an
// earlier one. Detail rows are deleted before their headers.
const QString Rows = QStringLiteral(
    "DELETE FROM CKCombineDetailCS; DELETE FROM CKCombineDetail; DELETE FROM CKCombine;"
    "DELETE FROM CKCurrStoreCS; DELETE FROM CKCurrStore; UPDATE JBGoods SET CostPrice = 0 WHERE GoodsNo = 'AK1';"
    "INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES ('ASW1', 'AG1', 20), ('ASW1', 'AG2', 10);"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES "
    "('ASW1', 'AG1', '001', '001', 20), ('ASW1', 'AG2', '001', '001', 10)");

// Replaces the field's text and commits it with Return. A failed QVERIFY leaves only this helper,
// so the calling test still runs on.
void typeInto(QLineEdit *edit, const QString &text)
{
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class tst_AssemblyWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("stassembly"), Seed);
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        // The registrations are made once for the whole run; the test later finds its window in
        // the registry by class name.
        accountdb::registerProcedures();
        posting::registerStockPostings();
        stock::registerAssemblyWindows();
    }
    void init()
    {
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
    }
    void cleanup() { m_book.endTest(); }
    void cleanupTestCase() { m_book.close(); }

    void chosenKitBringsItsComponentsScaledAndAuditPostsThem();

private:
    test::BookSession m_book;
};

void tst_AssemblyWindows::chosenKitBringsItsComponentsScaledAndAuditPostsThem()
{
    // The registry returns a general type, so the cast gives null when the name yields another
    // class, and the QVERIFY below stops the test there.
    std::unique_ptr<stock::TfrmCKCombine> w(qobject_cast<stock::TfrmCKCombine *>(
        frame::ModuleRegistry::instance().create(QStringLiteral("TfrmCKCombine"), nullptr)));
    QVERIFY(w);
    w->show();
    w->tvxAction().bAdd->trigger();
    // No goods before the warehouse.
    typeInto(w->suidbGoodsName(), QStringLiteral("Kit"));
    // The kit was typed while the header had no warehouse, so the message asks for that first.
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("The Warehouse  can not be empty!"));
    typeInto(w->findChild<QLineEdit *>(QStringLiteral("dbStoreName")), QStringLiteral("ASW1"));

    // A kit without components is refused and leaves the header without goods.
    typeInto(w->suidbGoodsName(), QStringLiteral("Empty kit"));
    QVERIFY(m_book.messages().lastText().contains(QStringLiteral("has no components")));
    QVERIFY(w->bill().header.value(0, QStringLiteral("GoodsNo")).toString().isEmpty());

    typeInto(w->suidbGoodsName(), QStringLiteral("Kit"));
    // A reference and not a copy, so the checks after the quantity change read the rescaled lines.
    const db::DataSet &lines = w->bill().lines;
    QCOMPARE(lines.value(0, QStringLiteral("GoodsNo")).toString(), QStringLiteral("AG1"));
    QCOMPARE(lines.value(0, QStringLiteral("Quantity")).toDouble(), 2.0);
    // Before a quantity is typed the lines are those of one kit: 2 belts at 4 and 1 cap at 2 make
    // 10.
    QCOMPARE(w->bill().header.value(0, QStringLiteral("CKPrice")).toDouble(), 10.0);
    typeInto(w->suidbQuantity(), QStringLiteral("3"));
    // Three kits need 3 × 2 = 6 belts and 3 × 1 = 3 caps, and cost 3 × 10 = 30.
    QCOMPARE(lines.value(0, QStringLiteral("Quantity")).toDouble(), 6.0);
    QCOMPARE(lines.value(1, QStringLiteral("Quantity")).toDouble(), 3.0);
    QCOMPARE(w->bill().header.value(0, QStringLiteral("CKAmount")).toDouble(), 30.0);

    w->tvxAction().bSave->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    // No colour was chosen for the kit; the saved header still carries the neutral "001", the same
    // code the component stock is kept under.
    QCOMPARE(m_book.value("SELECT ColorNo FROM CKCombine").toString(), QStringLiteral("001"));
    w->tvxAction().bCheck->trigger();
    QCOMPARE(m_book.value("SELECT CheckFlag FROM CKCombine").toInt(), 1);
    // The audit brings in 3 kits and takes out 6 of 20 belts and 3 of 10 caps, leaving 14 and 7.
    // Totals and colour/size rows are separate tables, so both are looked at.
    QCOMPARE(m_book.value("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'AK1'").toDouble(), 3.0);
    QCOMPARE(m_book.value("SELECT Quantity FROM CKCurrStoreCS WHERE GoodsNo = 'AK1'").toDouble(), 3.0);
    QCOMPARE(m_book.value("SELECT Quantity FROM CKCurrStore WHERE GoodsNo = 'AG1'").toDouble(), 14.0);
    QCOMPARE(m_book.value("SELECT Quantity FROM CKCurrStoreCS WHERE GoodsNo = 'AG2'").toDouble(), 7.0);
    // No kits were in stock before, so the cost price is that of this bill alone: 30 / 3 = 10.
    QCOMPARE(m_book.value("SELECT CostPrice FROM JBGoods WHERE GoodsNo = 'AK1'").toDouble(), 10.0);
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it for the test to link.
QTEST_MAIN(tst_AssemblyWindows)
#include "tst_assemblywindows_db.moc"
