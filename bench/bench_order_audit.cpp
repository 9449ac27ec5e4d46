// Auditing a purchase order settled in stock and money at once: one order of 1,000 lines, two
// colour/size rows each, whose audit generates and posts an audited stock bill and the payment
// that settles it. The order rules' audit (reload, conditional stamp, follow-ups, postings)
// against the posting engine's own calls for the same work on data already in memory. Each
// iteration starts from the unaudited order: the un-audit between runs is not timed.
// Runs on the server named by TOVEX_TEST_SERVER (SQLite unless "postgres").

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillFields.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/BalanceUpdates.h"
#include "backoffice/posting/FollowUpBills.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/StockBillPosting.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/trade/rules/orders/GeneratedBills.h"
#include "backoffice/trade/rules/orders/OrderKinds.h"
#include "backoffice/trade/rules/orders/OrderPostings.h"
#include "platform/db/Connection.h"
#include "support/RunBenchmarks.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace tvx;

namespace {

// Measures one audit in two ways, each on a book of its own that is built at first use and kept
// for the whole run. BM_OrderAudit goes through AuditBill with the purchase order hooks, while
// BM_EngineStatements runs engineAudit, which lists the stamp, the two generated bills and their
// postings as direct calls. Both end a pass with unaudit, which puts the order back, so passes
// must not be reordered or left half done. The procedures and postings are registered in main
// before a benchmark can build its book.
constexpr int LineCount = 1000;
// Smaller than LineCount, so goods repeat within the order: with serial % 400, G1 to G200 stand on
// three lines each and the other 200 goods on two.
constexpr int GoodsCount = 400;
const QString OrderNo = QStringLiteral("PO-BENCH");

// Setup and un-audit have no way to go on after a failure, so the error text is printed and the
// process ends through qFatal.
void check(const Status &s)
{
    if (!s)
        qFatal("%s", qPrintable(s.error()));
}

template <typename T>
void check(const Result<T> &r)
{
    if (!r)
        qFatal("%s", qPrintable(r.error()));
}

// The order is declared last and therefore destroyed first, before the login and the catalog whose
// connection were handed to its constructor.
struct Fixture {
    explicit Fixture(const QString &prefix) : catalog(prefix) {}
    test::ScratchCatalog catalog;
    frame::LoginContext login;
    std::unique_ptr<bills::BillDocument> order;
};

// Each benchmark gets a book of its own: the un-audits between runs grow a book, and the
// second benchmark on a shared one would pay for the first one's history.
std::unique_ptr<Fixture> makeFixture(const QString &prefix)
{
    auto made = std::make_unique<Fixture>(prefix);
    made->login.CurrentUserName = QStringLiteral("bench");
    made->login.OrgDptNo = QStringLiteral("1000");
    made->login.MinusStorage = true;
    db::Connection &db = made->catalog.connection();
    check(accountdb::createBookSchema(db));
    // One transaction spans all the setup rows, which spares a commit for each of the 3,000 line
    // and colour/size inserts.
    db::Transaction tx(db);
    check(db.executeScript(QStringLiteral(
        "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', 'W1', 'Main');"
        "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('S1', 'S1', 'Supplier');"
        "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, Amount) VALUES ('A1', 'A1', 'Cash', 0)")));
    for (int g = 0; g < GoodsCount; ++g)
        check(db.execute(QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CSOptions) VALUES (:G, :G, :G, 3)"),
                         {{"G", QStringLiteral("G%1").arg(g)}}));
    // The header amount has to agree with the lines inserted below: 1,000 lines of 2 pieces at 10
    // make 1,000 * 20 = 20,000.
    check(db.execute(QStringLiteral("INSERT INTO JHOrder (OrderNo, OrderDate, SupplierNo, StoreNo, SettleTypeFlag, RePayType, "
                                    "Amount, BuyAmount, TaxAmount) VALUES (:No, '2026-12-01', 'S1', 'W1', 3, 'A1', :A, :A, 0)"),
                     {{"No", OrderNo}, {"A", LineCount * 20.0}}));
    // Both inserts are prepared once and run in the loop: this one 1,000 times, the colour/size
    // one 2,000 times. Each line's quantity of 2 is split into one piece of C1 and one of C2, so
    // the two levels add up.
    auto line = db.prepare(QStringLiteral(
        "INSERT INTO JHOrderDetail (OrderNo, SerialNo, GoodsNo, Quantity, Price, BuyAmount, Amount, TaxRate, TaxAmount) "
        "VALUES (:No, :Serial, :Goods, 2, 10, 20, 20, 0, 0)"));
    auto row = db.prepare(QStringLiteral("INSERT INTO JHOrderDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) "
                                         "VALUES (:No, :Serial, :Color, 'S1', 1)"));
    check(line);
    check(row);
    for (int serial = 1; serial <= LineCount; ++serial) {
        check(line->execute(QList<QVariant>{OrderNo, serial, QStringLiteral("G%1").arg(serial % GoodsCount)}));
        for (const char *color : {"C1", "C2"})
            check(row->execute(QList<QVariant>{OrderNo, serial, QString::fromLatin1(color)}));
    }
    check(tx.commit());
    // The document is created and opened only after the commit, when the whole order is in the
    // book.
    made->order = std::make_unique<bills::BillDocument>(db, made->login, trade::OrderBillKind(trade::TradeOrder::BuyOrder));
    check(made->order->open(OrderNo));
    return made;
}

Fixture &engineFixture()
{
    // A function-local static: Google Benchmark may call a benchmark function several times while
    // it looks for an iteration count, and each call gets this same book instead of a new one.
    static const std::unique_ptr<Fixture> f = makeFixture(QStringLiteral("benchorderengine"));
    return *f;
}

Fixture &orderFixture()
{
    static const std::unique_ptr<Fixture> f = makeFixture(QStringLiteral("benchorder"));
    return *f;
}

const bills::PostingHooks &hooks()
{
    // Built once and used both by the timed audit and by the un-audit of either benchmark, so
    // building the hooks is not paid per pass.
    static const bills::PostingHooks h = trade::OrderPostings(trade::TradeOrder::BuyOrder);
    return h;
}

// Returns the order to its unaudited state with the clock stopped. It reads the order again first,
// because engineAudit changes the book by direct statements and the document in memory has to
// catch up before UnAuditBill works on it.
void unaudit(benchmark::State &state, bills::BillDocument &order)
{
    state.PauseTiming();
    check(order.open(OrderNo));
    check(bills::UnAuditBill(order, hooks()));
    state.ResumeTiming();
}

void BM_OrderAudit(benchmark::State &state)
{
    bills::BillDocument &order = *orderFixture().order;
    for (auto _ : state) {
        // A failed audit ends the loop before the un-audit, which would otherwise be run on an
        // order that was not audited.
        if (Status s = bills::AuditBill(order, hooks()); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
        // This also runs after the last pass, so a further call of this function on the same book
        // finds the order unaudited again.
        unaudit(state, order);
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}

// The same audit as the posting engine's calls, on the order's rows as they are in memory.
Status engineAudit(db::Connection &db, const frame::LoginContext &login, bills::BillDocument &order)
{
    // Stamp, bill numbers, bills and postings share this transaction. Commit is the last
    // statement, so a return on an error leaves without committing.
    db::Transaction tx(db);
    const posting::SourceBill source{posting::TradeSide::Purchase, QStringLiteral("JHOrder"), order.header};
    const QString memo = QStringLiteral("bench");
    // The WHERE clause stamps the order only while it is unaudited; COALESCE lets a null CheckFlag
    // count as 0.
    if (auto stamped = db.execute(QStringLiteral("UPDATE JHOrder SET CheckFlag = 1, CheckMan = 'bench' WHERE OrderNo = :No "
                                                 "AND COALESCE(CheckFlag, 0) = 0"),
                                  {{"No", OrderNo}});
        !stamped)
        return Status::failure(stamped.error());
    // Both numbers are taken before the steps run, because the steps use them to link the order,
    // the stock bill and the payment with one another.
    const auto stockBill = trade::TakeBillNo(db, login, QStringLiteral("CKJHCheck"));
    if (!stockBill)
        return Status::failure(stockBill.error());
    const auto payBill = trade::TakeBillNo(db, login, QStringLiteral("JHPay"));
    if (!payBill)
        return Status::failure(payBill.error());
    const QString stock = *stockBill, pay = *payBill;
    // The order of the steps matters: a bill's header and lines are inserted before its number is
    // written to other bills and before it is posted, and the payment line needs the stock bill it
    // settles. The lambdas capture locals by reference, which holds because they are run before
    // this function returns.
    const std::function<Status()> steps[] = {
        [&] { return posting::InsertStockBill(db, source, stock, memo, login.CurrentUserName); },
        [&] { return posting::InsertStockBillLines(db, source, order.lines, order.colorSizes, stock); },
        [&] { return bills::SetBillFieldValue(db, QStringLiteral("JHOrder"), OrderNo, stock, QStringLiteral("CKJHCheckOrderNo")); },
        [&] { return posting::updateCKStock(db, {stock, QStringLiteral("CKJHCheck"), 0, 1, 0, 4, {}}, true); },
        [&] { return posting::InsertPayBill(db, source, pay, memo, 1, true, login.CurrentUserName); },
        [&] { return posting::InsertPayBillLine(db, source, pay, stock, QString(), true); },
        [&] { return bills::SetBillFieldValue(db, QStringLiteral("JHOrder"), OrderNo, pay, QStringLiteral("JHPayOrderNo")); },
        [&] { return bills::SetBillFieldValue(db, QStringLiteral("CKJHCheck"), stock, pay, QStringLiteral("JHPayOrderNo")); },
        [&] {
            // Posts the payment once its header and line exist; the step after it books the
            // order's full 20,000 as paid on the stock bill.
            return posting::UpdatePartyPay(db, login, posting::TradeSide::Purchase,
                                           {pay, 2, 1, 0, 1, 1, login.CurrentUserName});
        },
        [&] { return posting::AddCKJHCheckPaid(db, stock, LineCount * 20.0, 0); },
    };
    // Stops at the first step that fails and hands its error to the caller, so later steps do not
    // build on a missing bill.
    for (const auto &step : steps)
        if (Status st = step(); !st)
            return st;
    return tx.commit();
}

void BM_EngineStatements(benchmark::State &state)
{
    Fixture &f = engineFixture();
    bills::BillDocument &order = *f.order;
    // Loaded before the clock starts, so engineAudit works on rows already in memory. In later
    // passes the reload inside unaudit does this.
    check(order.open(OrderNo));
    for (auto _ : state) {
        if (Status s = engineAudit(f.catalog.connection(), f.login, order); !s) {
            state.SkipWithError(qPrintable(s.error()));
            break;
        }
        unaudit(state, order);
    }
    // Items are order lines, 1,000 per pass, so the rates of both benchmarks can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * LineCount);
}

BENCHMARK(BM_EngineStatements)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_OrderAudit)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The books are built inside the benchmark functions, so registering here comes ahead of every
    // schema and posting call.
    accountdb::registerProcedures();
    posting::registerStockPostings();
    posting::registerPaymentPostings();
    return runBenchmarks(argc, argv);
}
