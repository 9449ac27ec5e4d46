// Barcodes into a bill and the worksheet import of bill lines, each against the raw statements
// underneath. Runs on the server named by TOVEX_TEST_SERVER (SQLite unless "postgres").
// - BM_ScanBarcodes: 1,000 scans (100 goods x 10 barcodes) through AddBarcodeLine into a new
//   bill, against BM_RawBarcodeLookups, the same 1,000 indexed lookups of a prepared SELECT.
// - BM_ImportSizeAcross: a size-across sheet of 10,000 lines (2,500 new goods in 2 new colours
//   and 2 new sizes) imported and saved with its bill, against BM_RawImportInserts, prepared
//   INSERTs of the same goods, groups, barcodes, lines and colour/size rows in one transaction.
// items_per_second is scans or sheet lines per second.

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/barcodes/BarcodeEntry.h"
#include "backoffice/bills/rules/barcodes/BillLineImport.h"
#include "backoffice/bills/rules/lines/LineArithmetic.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldHandlers.h"
#include "platform/excel/Sheet.h"
#include "shared/routines/MessageBoxes.h"
#include "support/GoodsBillFixture.h"

#include <benchmark/benchmark.h>

using namespace tvx;
namespace gb = test::goodsbill;

namespace {

// Each of these goods gets ten barcodes in the seed, so 100 goods give the codes 0 to 999 that the
// scan loops ask for. ScanCount has to stay ten times this number, or the loops would ask for
// codes that were not stored.
constexpr int ScanGoods = 100;
constexpr int ScanCount = 1000;
constexpr int ImportGoods = 2500;
// Four lines per goods: two colours by two sizes, so 2,500 goods make 10,000. The import is
// checked against this figure twice, after reading the sheet and after adding the lines.
constexpr int ImportLines = ImportGoods * 4;

// Seeding and scanning both build their codes here, so they agree on the padding: 42 becomes
// SC00042.
QString scanCode(int i) { return QStringLiteral("SC%1").arg(i, 5, 10, QLatin1Char('0')); }

// The book shared by both pairs of benchmarks. The goods numbers written here begin with S, which
// is what emptyImport goes by when it spares their barcodes.
struct Fixture {
    Fixture()
    {
        if (!book.made())
            std::abort();
        book.login.CurrentUserNo = QStringLiteral("1");
        book.login.CurrentUserCode = QStringLiteral("admin");
        // The rows are gathered into one script and sent in a single call after the loops, with
        // the user the login above refers to at its head.
        QString seed = QStringLiteral("INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES ('1', 'admin', 'Admin', 1);");
        for (int g = 0; g < ScanGoods; ++g) {
            seed += QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CSOptions, CGroupNo, SGroupNo, BaseUnit,"
                                   " StopFlag) VALUES ('S%1', 'SG%1', 'Scan goods', 3, 'GBCG', 'GBSG', 'pc', 0);")
                        .arg(g);
            // Goods 7 with b = 3 gets code 73, SC00073, with Colors[1] and Sizes[0]. The colour
            // and size pairs repeat after six barcodes, so b = 6 has the same pair as b = 0 under
            // a different code.
            for (int b = 0; b < 10; ++b)
                seed += QStringLiteral("INSERT INTO JBClothBarcode (BarCode, GoodsNo, ColorNo, SizeNo) VALUES ('%1', 'S%2', '%3', '%4');")
                            .arg(scanCode(g * 10 + b), QString::number(g), gb::Colors[b % 2], gb::Sizes[b % 3]);
        }
        if (!book.db().executeScript(seed))
            std::abort();
    }
    test::GoodsBillBook book{QStringLiteral("benchbarcodes")};
};

Fixture &fixture()
{
    // Built on the first call and kept until the program ends. The benchmarks call this ahead of
    // their loops, so the seeding is not part of a timed round.
    static Fixture f;
    return f;
}

// A new bill with the arithmetic and entry over its lines, as the window holds them.
struct Bill {
    // The hook captures this, so a Bill has to stay where it was built. It numbers the lines in
    // the order they are inserted, the first one getting 1.
    explicit Bill(Fixture &f) : bill(f.book.db(), f.book.login, gb::Kind())
    {
        if (!bill.startNew())
            std::abort();
        bill.lines.afterInsert = [this](db::DataSet &rows) { rows.setValue(QStringLiteral("SerialNo"), ++serial); };
        arithmetic.wire();
    }
    // Members are constructed in the order declared, and the later ones take the earlier ones:
    // handlers needs bill.lines, arithmetic needs handlers, and entry needs arithmetic and
    // sources. Reordering them would hand out objects that do not exist yet.
    bills::BillDocument bill;
    int serial = 0;
    db::FieldHandlers handlers{bill.lines};
    bills::LineArithmetic arithmetic{bill.lines, handlers, QStringLiteral("frmTestGoodsBill"),
                                     bills::GoodsFactsOf(bill.connection()), frame::currentMessagePresenter()};
    bills::GoodsLineSources sources{bill.connection(), bill.header, bill.colorSizes, {}};
    bills::BarcodeEntry entry{arithmetic, sources, 0, 0, bills::BarcodeCount::Moved};
};

void BM_ScanBarcodes(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        // Every round scans into a fresh bill, made while the clock is stopped, so lines from an
        // earlier round do not add to the work.
        Bill b(f);
        state.ResumeTiming();
        for (int i = 0; i < ScanCount; ++i) {
            // 7 and 1,000 share no factor, so the 1,000 steps reach each code exactly once, in the
            // order 0, 7, 14 and so on; step 143 gives 1001 % 1000 = 1. Neighbouring scans
            // therefore do not ask for neighbouring codes.
            const auto added = b.entry.AddBarcodeLine(scanCode((i * 7) % ScanCount), 1);
            // Both an error and a result that holds a false value count as a failed scan.
            if (!added || !*added)
                state.SkipWithError("a scan failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * ScanCount);
}

void BM_RawBarcodeLookups(benchmark::State &state)
{
    db::Connection &c = fixture().book.db();
    for (auto _ : state) {
        for (int i = 0; i < ScanCount; ++i) {
            // The codes come in the same order as in BM_ScanBarcodes, so the two figures differ by
            // the work around the lookup and not by the access pattern.
            const auto found = c.query(QStringLiteral("SELECT GoodsNo, ColorNo, SizeNo FROM JBClothBarcode WHERE BarCode = :b"),
                                       {{QStringLiteral("b"), scanCode((i * 7) % ScanCount)}});
            if (!found || found->isEmpty())
                state.SkipWithError("a lookup failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * ScanCount);
}

QString importCode(int g) { return QStringLiteral("IM%1").arg(g, 5, 10, QLatin1Char('0')); }

excel::Sheet importSheet()
{
    excel::Sheet sheet(QStringLiteral("Sheet1$"));
    const QStringList titles{"Code", "Name", "Basicunit", "Price", "Color", "Size 38", "Size 40"};
    for (int c = 0; c < titles.size(); ++c)
        sheet.setCell(0, c, titles[c]);
    // Row 0 holds the titles. Each goods then takes two rows, one per colour, with a quantity
    // under both size columns: 5,000 rows and 10,000 filled size cells.
    int row = 1;
    for (int g = 0; g < ImportGoods; ++g) {
        for (const char *color : {"Ochre", "Teal"}) {
            const QVariantList cells{importCode(g), QStringLiteral("Goods %1").arg(g), "pc", 10, color, 1.0, 2.0};
            for (int c = 0; c < cells.size(); ++c)
                sheet.setCell(row, c, cells[c]);
            ++row;
        }
    }
    return sheet;
}

void emptyImport(db::Connection &c)
{
    // Detail rows go before their parents. The group members in particular are found through
    // OwnerGoodsNo of their group, so deleting the groups first would leave those subqueries empty
    // and the members behind. Groups without an owner stay.
    const Status st = c.executeScript(QStringLiteral(
        "DELETE FROM CKJHCheckDetailCS; DELETE FROM CKJHCheckDetail; DELETE FROM CKJHCheck;"
        "DELETE FROM JBClothBarcode WHERE GoodsNo NOT LIKE 'S%';"
        "DELETE FROM JBCGroupDetail WHERE CGroupNo IN (SELECT CGroupNo FROM JBCGroup WHERE OwnerGoodsNo IS NOT NULL);"
        "DELETE FROM JBSGroupDetail WHERE SGroupNo IN (SELECT SGroupNo FROM JBSGroup WHERE OwnerGoodsNo IS NOT NULL);"
        "DELETE FROM JBCGroup WHERE OwnerGoodsNo IS NOT NULL; DELETE FROM JBSGroup WHERE OwnerGoodsNo IS NOT NULL;"
        "DELETE FROM JBGoods WHERE GoodsCode LIKE 'IM%';"
        "DELETE FROM JBColor WHERE ColorName IN ('Ochre', 'Teal'); DELETE FROM JBSize WHERE SizeName IN ('38', '40')"));
    if (!st)
        std::abort();
}

void BM_ImportSizeAcross(benchmark::State &state)
{
    Fixture &f = fixture();
    // The sheet is built and read once, ahead of the loop, so the timing covers the import and the
    // save but not the reading.
    const auto read = bills::ReadImportSheet(importSheet(), bills::SheetLayout::SizeAcross);
    if (!read || read->cells.size() != ImportLines)
        std::abort();
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the second round would find the goods, colours and sizes of the first
        // already there and would measure something other than creating them.
        emptyImport(f.book.db());
        Bill b(f);
        state.ResumeTiming();
        // The save is handed over as a callback, so the import itself decides when it runs, and
        // its time is part of the measurement.
        const auto imported = bills::ImportBillLines(b.bill, b.entry, f.book.login, *read,
                                                     [&b] { return b.bill.save(); }, 30);
        if (!imported || imported->linesAdded != ImportLines)
            state.SkipWithError(imported ? "lines were not found" : qPrintable(imported.error()));
    }
    state.SetItemsProcessed(state.iterations() * ImportLines);
}

void BM_RawImportInserts(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection &c = f.book.db();
    for (auto _ : state) {
        state.PauseTiming();
        emptyImport(c);
        state.ResumeTiming();
        db::Transaction tx(c);
        auto color = c.prepare(QStringLiteral("INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES (:n, :c, :m)"));
        auto size = c.prepare(QStringLiteral("INSERT INTO JBSize (SizeNo, SizeCode, SizeName) VALUES (:n, :c, :m)"));
        // Values are bound by position, one for each marker as it occurs. :c stands twice here,
        // for GoodsCode and BarCode, which is why the call below passes the code twice.
        auto goods = c.prepare(QStringLiteral(
            "INSERT INTO JBGoods (GoodsNo, GoodsCode, BarCode, GoodsName, BaseUnit, CSOptions, CGroupNo, SGroupNo, SalesType,"
            " StopFlag, DiscountFlag, CombineFlag, StoreFlag, BarcodeType, DownLogNo) VALUES (:n, :c, :c, :m, 'pc', 3, :cg, :sg,"
            " 1, 0, 0, 0, 0, 1, :d)"));
        auto cGroup = c.prepare(QStringLiteral("INSERT INTO JBCGroup (CGroupNo, CGroupName, OwnerGoodsNo) VALUES (:g, :m, :o)"));
        auto sGroup = c.prepare(QStringLiteral("INSERT INTO JBSGroup (SGroupNo, SGroupName, OwnerGoodsNo) VALUES (:g, :m, :o)"));
        auto cMember = c.prepare(QStringLiteral("INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES (:g, :n)"));
        auto sMember = c.prepare(QStringLiteral("INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES (:g, :n)"));
        auto barcode = c.prepare(QStringLiteral("INSERT INTO JBClothBarcode (BarCode, GoodsNo, ColorNo, SizeNo) VALUES (:b, :g, :c, :s)"));
        auto header = c.prepare(QStringLiteral("INSERT INTO CKJHCheck (OrderNo, OrderDate) VALUES ('RAW1', '2026-01-01 00:00:00')"));
        auto line = c.prepare(QStringLiteral(
            "INSERT INTO CKJHCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, Price, Amount) VALUES ('RAW1', :s, :g, 6, 0, 0)"));
        auto cs = c.prepare(QStringLiteral(
            "INSERT INTO CKJHCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES ('RAW1', :s, :c, :z, :q)"));
        if (!color || !size || !goods || !cGroup || !sGroup || !cMember || !sMember || !barcode || !header || !line || !cs)
            std::abort();
        QString failure;
        // Keeps the first error and turns the calls after it into no-ops, so the long run of
        // inserts needs a single check at the end.
        const auto run = [&failure](Result<db::PreparedStatement> &statement, const QList<QVariant> &values) {
            if (!failure.isEmpty())
                return;
            if (auto done = statement->execute(values); !done)
                failure = done.error();
        };
        run(color, {"900001", "C900001", "Ochre"});
        run(color, {"900002", "C900002", "Teal"});
        run(size, {"900001", "S900001", "38"});
        run(size, {"900002", "S900002", "40"});
        run(header, {});
        // Each goods takes 16 inserts: goods, two groups and a line, then four group members, four
        // barcodes and four colour/size rows. With the five before the loop that makes 40,005 per
        // round.
        for (int g = 0; g < ImportGoods; ++g) {
            const QString no = QString::number(800000 + g);
            const QString code = importCode(g);
            run(goods, {no, code, code, QStringLiteral("Goods %1").arg(g), no, no, g + 1});
            run(cGroup, {no, code, no});
            run(sGroup, {no, code, no});
            run(line, {g + 1, no});
            // Colours and sizes were given the same two numbers, so one loop over them fills both
            // member tables.
            for (const char *cn : {"900001", "900002"}) {
                run(cMember, {no, cn});
                run(sMember, {no, cn});
                for (const char *sn : {"900001", "900002"}) {
                    run(barcode, {code + "C" + cn + "S" + sn, no, cn, sn});
                    run(cs, {g + 1, cn, sn, 1.0});
                }
            }
        }
        // Commits when every insert went through. An empty error text stands for success from here
        // on.
        if (failure.isEmpty())
            failure = tx.commit().error();
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * ImportLines);
}

} // namespace

// Real time is used because the process's own CPU time would leave out the work a separate
// database server does.
BENCHMARK(BM_ScanBarcodes)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBarcodeLookups)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSizeAcross)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawImportInserts)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
