// Auditing a purchase stock bill of 1,000 lines with 5 x 8 colour/size rows each, end to end:
// the "Audit" action of the bill's window (the stored bill read again, its stock, cost price,
// payable, last purchase price and stamp posted, the bill shown again) against the statements
// the posting engine needs for the same work written out and prepared once. Each window
// audit is un-audited outside the timing. Runs on the server named by TOVEX_TEST_SERVER
// (SQLite unless "postgres"); the ratio is the cost of the bill, window and engine code.

#include "accountdb/Procedures.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/trade/forms/stockbills/StockBillWindows.h"
#include "backoffice/trade/forms/stockbills/TfrmCKJHOrder.h"
#include "backoffice/trade/rules/stockbills/StockBillPostings.h"
#include "backoffice/trade/rules/stockbills/StockBills.h"
#include "platform/db/Connection.h"
#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"
#include "support/MessageRecorder.h"
#include "support/BenchRows.h"
#include "support/RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

#include <memory>

using namespace tvx;

namespace {

// One line has 5 x 8 = 40 colour/size rows, so the bill holds 40,000 of them. The fixture gives
// each row quantity 1 and each line quantity Colors * Sizes, which keeps line and rows in
// agreement when these constants change.
constexpr int LineCount = 1000;
constexpr int Colors = 5;
constexpr int Sizes = 8;

namespace gb = test::goodsbill;

struct Fixture {
    test::GoodsBillBook book{QStringLiteral("benchckjh")};
    QString billNo;
};

// Builds the bill on the first call and returns the same book afterwards, so the benchmarks share
// one stored bill and must each leave it unaudited. A failed step ends the process through qFatal,
// since no benchmark could run without the bill.
Fixture &fixture()
{
    static std::unique_ptr<Fixture> f = [] {
        auto made = std::make_unique<Fixture>();
        if (!made->book.made())
            qFatal("%s", qPrintable(made->book.made().error()));
        db::Connection &db = made->book.db();
        bills::BillDocument bill(db, made->book.login, trade::StockBillKind(posting::TradeSide::Purchase));
        if (Status s = bill.startNew(); !s)
            qFatal("%s", qPrintable(s.error()));
        bill.header.first();
        bill.header.setValue(QStringLiteral("SupplierNo"), gb::Supplier);
        bill.header.setValue(QStringLiteral("StoreNo"), gb::Warehouse);
        bill.header.setValue(QStringLiteral("InOutTypeNo"), 1);
        // The header is posted before its order number is read, because the lines and colour/size
        // rows built below carry that number as their key.
        if (Status s = bill.header.post(); !s)
            qFatal("%s", qPrintable(s.error()));
        const QString no = bill.orderNo();
        db::DataSet &lines = bill.lines;
        db::DataSet &cs = bill.colorSizes;
        lines.reserveRows(LineCount);
        cs.reserveRows(LineCount * Colors * Sizes);
        for (int serial = 1; serial <= LineCount; ++serial) {
            // Prices run from 19.9 to 31.9 in a cycle of 13 lines: serial 1 gets 20.9, serial 12
            // gets 31.9 and serial 13 gets 19.9 again. For serial 1 the amount is 40 x 20.9 = 836.
            // All lines name the same goods, so neighbouring lines carry different prices for it.
            const double price = 19.9 + serial % 13;
            lines.appendLoadedRow(bench::rowOf(lines, {{"OrderNo", no}, {"SerialNo", serial}, {"GoodsNo", gb::ColorSizeGoods},
                                                {"Quantity", Colors * Sizes}, {"Price", price}, {"CKPrice", price},
                                                {"BuyAmount", Colors * Sizes * price}, {"Amount", Colors * Sizes * price}}));
            for (int c = 1; c <= Colors; ++c)
                for (int s = 1; s <= Sizes; ++s)
                    cs.appendLoadedRow(bench::rowOf(cs, {{"OrderNo", no}, {"SerialNo", serial}, {"ColorNo", QStringLiteral("C%1").arg(c)},
                                                  {"SizeNo", QStringLiteral("S%1").arg(s)}, {"Quantity", 1}}));
        }
        if (Status s = bill.save(); !s)
            qFatal("%s", qPrintable(s.error()));
        made->billNo = bill.orderNo();
        // The registrations and the login come before any benchmark body, as each of them calls
        // fixture() first. The window and the document benchmark rely on the frame's shared
        // context that is set up here.
        accountdb::registerProcedures();
        posting::registerStockPostings();
        posting::registerPaymentPostings();
        trade::registerStockBillWindows();
        // The data module gets a connection of its own, separate from the one the fixture's bill
        // was saved through; main takes it back before it returns.
        frame::DMFM().setConnection(made->book.catalog().newConnection());
        test::logInAs(QStringLiteral("001"), QStringLiteral("system"), QStringLiteral("Administrator"));
        return made;
    }();
    return *f;
}

void BM_WindowAudit(benchmark::State &state)
{
    Fixture &f = fixture();
    test::MessageRecorder messages;  // a failure is told here, not in a box that waits for a click
    // The constructor of the window takes no bill number, so the shared context has to name the
    // bill before the window is made.
    frame::context().OpenBillNo = f.billNo;
    trade::TfrmCKJHOrder window;
    window.show();
    // Handles the events that showing the window has queued, so the first layout and painting do
    // not fall into the first timed audit.
    QApplication::processEvents();
    const frame::TvxActions &a = window.tvxAction();
    for (auto _ : state) {
        a.bCheck->trigger();
        state.PauseTiming();
        // An audit counts as done when no message was recorded and the audited mark is showing.
        // isVisible() is true only while the parents are visible too, so this test depends on the
        // show() above.
        if (!messages.messages.isEmpty() || !window.imgCheck()->isVisible()) {
            state.SkipWithError(qPrintable(QStringLiteral("audit failed: ") + messages.lastText()));
            break;
        }
        // Runs with the clock stopped and puts the bill back for the next trigger of bCheck. It is
        // checked the other way round: the mark must be gone.
        a.bUnCheck->trigger();
        if (!messages.messages.isEmpty() || window.imgCheck()->isVisible()) {
            state.SkipWithError(qPrintable(QStringLiteral("un-audit failed: ") + messages.lastText()));
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

// The same audit through the bill document, without the window: what the window adds is the
// difference to BM_WindowAudit.
void BM_DocumentAudit(benchmark::State &state)
{
    Fixture &f = fixture();
    // Uses the login in the shared context, as set by logInAs in the fixture, so fixture() has to
    // be called before this line.
    bills::BillDocument bill(f.book.db(), frame::context(), trade::StockBillKind(posting::TradeSide::Purchase));
    if (Status s = bill.open(f.billNo); !s) {
        state.SkipWithError(qPrintable(s.error()));
        return;
    }
    // The hooks are made for this side and bill number once, and the same object serves both the
    // audit and the un-audit.
    const auto hooks = trade::StockBillPostings(posting::TradeSide::Purchase, f.billNo);
    for (auto _ : state) {
        if (Status s = bills::AuditBill(bill, hooks); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
        state.PauseTiming();
        if (Status s = bills::UnAuditBill(bill, hooks); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

// What that audit must write, written out: read the bill, lines and rows; per line the cost
// price and the goods stock, per row the colour/size stock; the payable, the last purchase
// and the stamp once.
void BM_RawStatements(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &db = f.book.db();
    QSqlQuery header(db.database()), lines(db.database()), rows(db.database()), cs(db.database()),
        goods(db.database()), cost(db.database()), payable(db.database()), lastBuy(db.database()), stamp(db.database());
    header.prepare(QStringLiteral("SELECT SupplierNo, StoreNo, Amount FROM CKJHCheck WHERE OrderNo = ?"));
    lines.prepare(QStringLiteral("SELECT SerialNo, GoodsNo, Quantity, Price FROM CKJHCheckDetail WHERE OrderNo = ? ORDER BY SerialNo"));
    rows.prepare(QStringLiteral("SELECT SerialNo, ColorNo, SizeNo, Quantity FROM CKJHCheckDetailCS WHERE OrderNo = ? "
                                "ORDER BY SerialNo, ColorNo, SizeNo"));
    cs.prepare(QStringLiteral("INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES (?, ?, ?, ?, ?) "
                              "ON CONFLICT (StoreNo, GoodsNo, ColorNo, SizeNo) DO UPDATE SET Quantity = "
                              "CKCurrStoreCS.Quantity + excluded.Quantity"));
    goods.prepare(QStringLiteral("INSERT INTO CKCurrStore (StoreNo, GoodsNo, Quantity) VALUES (?, ?, ?) ON CONFLICT "
                                 "(StoreNo, GoodsNo) DO UPDATE SET Quantity = CKCurrStore.Quantity + excluded.Quantity"));
    cost.prepare(QStringLiteral("UPDATE JBGoods SET CostPrice = ? WHERE GoodsNo = ?"));
    // COALESCE matters for a supplier without a balance yet: NULL + 836 would stay NULL, while 0 +
    // 836 gives 836.
    payable.prepare(QStringLiteral("UPDATE JBSupplier SET NeedPay = COALESCE(NeedPay, 0) + ? WHERE SupplierNo = ?"));
    lastBuy.prepare(QStringLiteral("UPDATE JBGoods SET LastBuyPrice = ? WHERE GoodsNo = ?"));
    stamp.prepare(QStringLiteral("UPDATE CKJHCheck SET CheckFlag = 1, CheckMan = ? WHERE OrderNo = ?"));
    const QString no = f.billNo;
    // Nothing is undone between iterations. The upserts and the payable simply add up: as all
    // lines share one goods, an iteration raises each of its 40 colour/size rows by 1,000 and its
    // goods stock by 40,000. None of these statements depends on the flag, so a repeated stamp is
    // harmless to the loop.
    for (auto _ : state) {
        db::Transaction tx(db);
        // A bill that is not found makes header.next() false, which ends in the error below
        // instead of a measured run that writes nothing.
        bool ok = bench::runBound(header, {no}) && header.next() && bench::runBound(lines, {no}) && bench::runBound(rows, {no});
        const QString store = ok ? header.value(1).toString() : QString();
        std::vector<std::pair<QString, double>> byLine;
        while (ok && lines.next()) {
            byLine.emplace_back(lines.value(1).toString(), 0.0);
            // Both updates take the line's Price (column 3) and GoodsNo (column 1). With one goods
            // on all lines the last line wins: 1000 % 13 is 12, so both prices end at 31.9.
            ok = bench::runBound(cost, {lines.value(3), lines.value(1)}) && bench::runBound(lastBuy, {lines.value(3), lines.value(1)});
        }
        std::size_t index = 0;
        while (ok && rows.next()) {
            // Serials start at 1 and have no gaps, so serial - 1 is the position of the line in
            // byLine, which was filled in serial order.
            index = std::size_t(rows.value(0).toInt() - 1);
            const double q = rows.value(3).toDouble();
            byLine[index].second += q;
            ok = bench::runBound(cs, {store, byLine[index].first, rows.value(1), rows.value(2), q});
        }
        for (const auto &[goodsNo, q] : byLine)
            ok = ok && bench::runBound(goods, {store, goodsNo, q});
        // The header query still stands on its single row, so the amount and the supplier can be
        // read from it this late.
        ok = ok && bench::runBound(payable, {header.value(2), header.value(0)}) && bench::runBound(stamp, {QStringLiteral("bench"), no});
        if (!ok || !tx.commit()) {
            state.SkipWithError("raw audit failed");
            break;
        }
    }
    // The window's audit starts from the bill unaudited.
    if (!db.execute(QStringLiteral("UPDATE CKJHCheck SET CheckFlag = 0, CheckMan = NULL WHERE OrderNo = :No"), {{"No", no}}))
        state.SkipWithError("the bill could not be reset");
    // A line and its 40 rows make 41 items, 41,000 per iteration, counted alike in all three
    // benchmarks.
    state.SetItemsProcessed(state.iterations() * LineCount * (1 + Colors * Sizes));
}

BENCHMARK(BM_RawStatements)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DocumentAudit)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_WindowAudit)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so the variable must be set
    // before that. A value given by the caller is kept, for example to watch the window on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exitCode = tvx::runBenchmarks(argc, argv);
    // Done while app still exists and before the static fixture is destroyed, which happens after
    // main returns.
    tvx::frame::DMFM().takeConnection();
    return exitCode;
}
