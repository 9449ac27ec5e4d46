#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"

#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"
#include "support/GoodsBillWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tvx;
using test::TfrmTestGoodsBill;
namespace gb = test::goodsbill;

class tst_GoodsBillWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("goodsbillwin"), gb::SeedScript());
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
    }
    void init()
    {
        const Status started = m_book.startTest(gb::ResetScript());
        QVERIFY2(started.ok(), qPrintable(started.error()));
        frame::context().DefaultStoreNo = gb::Warehouse;
    }
    void cleanup()
    {
        frame::context().DefaultStoreNo.clear();
        m_book.endTest();
    }
    void cleanupTestCase() { m_book.close(); }

    void newBillWithColorSizeRowsIsSavedAndReopened();

private:
    QVariant value(const QString &sql)
    {
        auto v = m_book.db().scalar(sql);
        return v ? *v : QVariant(QStringLiteral("<%1>").arg(v.error()));
    }
    std::unique_ptr<TfrmTestGoodsBill> openWindow()
    {
        auto w = std::make_unique<TfrmTestGoodsBill>();
        w->show();
        return w;
    }

    test::BookSession m_book;
};

void tst_GoodsBillWindow::newBillWithColorSizeRowsIsSavedAndReopened()
{
    auto w = openWindow();
    const frame::TvxActions &a = w->tvxAction();
    a.bAdd->trigger();
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Adding));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("dbStoreNo"))->text(), gb::Warehouse);
    QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("dbSupplierNo")), gb::Supplier);

    // The padding rows take the first serial numbers; the goods go onto them.
    db::DataSet &lines = w->bill().lines;
    QCOMPARE(lines.rowCount(), 30);
    lines.setCurrentRow(0);
    lines.setValue(QStringLiteral("GoodsNo"), gb::PlainGoods);
    lines.setValue(QStringLiteral("Quantity"), 2);
    lines.setValue(QStringLiteral("Amount"), 8);
    QVERIFY(lines.post().ok());
    lines.setCurrentRow(2);
    lines.setValue(QStringLiteral("GoodsNo"), gb::ColorSizeGoods);
    lines.setValue(QStringLiteral("Quantity"), 3);
    lines.setValue(QStringLiteral("Amount"), 60);
    QVERIFY(lines.post().ok());
    for (const auto &[color, quantity] : {std::pair{gb::Colors[0], 1}, std::pair{gb::Colors[1], 2}}) {
        db::DataSet &cs = w->bill().colorSizes;
        cs.append();
        cs.setValue(QStringLiteral("SerialNo"), 3);
        cs.setValue(QStringLiteral("ColorNo"), color);
        cs.setValue(QStringLiteral("SizeNo"), gb::Sizes[0]);
        cs.setValue(QStringLiteral("Quantity"), quantity);
        QVERIFY(cs.post().ok());
    }
    a.bSave->trigger();
    QCOMPARE(m_book.messages().lastText(), QString());
    QCOMPARE(w->intEdit(), int(frame::TfrmRootOrder::Browsing));
    QCOMPARE(value("SELECT SupplierNo FROM CKJHCheck").toString(), gb::Supplier);
    QCOMPARE(value("SELECT Amount FROM CKJHCheck").toDouble(), 68.0);
    QCOMPARE(value("SELECT COUNT(*) FROM CKJHCheckDetailCS WHERE SerialNo = 3").toInt(), 2);

    // Reopened, the stored lines 1 and 3 are followed by padding numbered from 4.
    const QString number = w->dbOrderNo()->text();
    auto again = openWindow();
    QVERIFY(again->OpenBill(number));
    QCOMPARE(again->bill().lines.rowCount(), 30);
    QCOMPARE(again->bill().lines.value(1, QStringLiteral("SerialNo")).toInt(), 3);
    QCOMPARE(again->bill().lines.value(2, QStringLiteral("SerialNo")).toInt(), 4);
    QCOMPARE(again->bill().colorSizes.rowCount(), 2);
}

QTEST_MAIN(tst_GoodsBillWindow)
#include "tst_goodsbillwindow_db.moc"
