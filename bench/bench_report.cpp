// A detail report of 5,000 goods lines on 100 A4 pages (50 lines a page, a page header with
// the column titles, a footer with the page's sum and page numbers): how many pages
// a second are laid out, and laid out and written to PDF.

#include "platform/db/DataSet.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportRenderer.h"
#include "support/RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

using namespace tvx;
using namespace tvx::report;

namespace {

// Both benchmarks build the same rows and the same band template in memory before their timed loop
// and hand them to ReportRenderer::prepare in each pass; the second also writes the result to a
// PDF. The rows reach the template through the name Lines, under which the data set is registered
// and which the master band and the field expressions use. A pass counts only when exactly Pages
// pages come out, so the row count, the band heights and the page count have to change together.
constexpr int Lines = 5000;
// Has to equal Lines divided by the lines a page holds, here 5000 / 50. It is not computed from
// the template, yet it serves both as the check of each layout and as the factor of the pages/s
// counter.
constexpr int Pages = 100;

db::FieldInfo field(const QString &name, QMetaType::Type type)
{
    db::FieldInfo f;
    f.name = name;
    f.type = type;
    return f;
}

// The columns repeat with different cycles, so neighbouring lines differ while each run gets the
// same data. Row 401, for example, gets code G000401, style 1, colour 5, size 155, quantity 2 and
// price 62.5.
db::DataSet goodsLines()
{
    // The values of each appended row follow this field order, so a field added or moved here
    // needs the same change in the loop below.
    db::DataSet ds({field(QStringLiteral("GoodsCode"), QMetaType::QString), field(QStringLiteral("GoodsName"), QMetaType::QString),
                    field(QStringLiteral("ColorName"), QMetaType::QString), field(QStringLiteral("SizeName"), QMetaType::QString),
                    field(QStringLiteral("Quantity"), QMetaType::Double), field(QStringLiteral("Price"), QMetaType::Double)});
    ds.reserveRows(Lines);
    for (int i = 0; i < Lines; ++i)
        ds.appendLoadedRow({QStringLiteral("G%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("纯棉衬衫 款式 %1").arg(i % 400),
                            QStringLiteral("颜色%1").arg(i % 12), QStringLiteral("%1").arg(150 + i % 8 * 5), double(1 + i % 20),
                            49.5 + i % 97});
    return ds;
}

// Every object sits 0.5 mm below the top of its band and is 4 mm high, which leaves 0.5 mm free at
// the bottom of a 5 mm line.
ReportObject text(const QString &name, double x, double width, const QString &value, const QString &format = {},
                  HAlign align = HAlign::Left)
{
    ReportObject o;
    o.name = name;
    o.rect = QRectF(x, 0.5, width, 4);
    o.text = value;
    o.format = format;
    o.hAlign = align;
    return o;
}

// Only the master band names a data set; the page header and footer leave it empty.
ReportBand band(BandKind kind, const QString &name, double height, QList<ReportObject> objects, const QString &dataSet = {})
{
    ReportBand b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.dataSet = dataSet;
    b.objects = std::move(objects);
    return b;
}

// A4 with 10 mm margins: 277 mm, of which 17 + 10 for header and footer leave 50 lines of 5 mm.
ReportTemplate detailReport()
{
    // Filled twice: line.arg of GoodsCode gives Lines."GoodsCode", and the surrounding pattern
    // adds the brackets that mark an expression. The amount nests them as [[quantity] * [price]],
    // so row 401 comes to 2 * 62.5 = 125.00.
    const QString line = QStringLiteral("Lines.\"%1\"");
    ReportTemplate t;
    // The heights 17, 5 and 10 decide the page count. The footer's sum covers the lines of its own
    // page: quantities run from 1 to 20 in turn, so the first page's 50 lines give 210 + 210 + 55
    // = 475.
    t.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeader1"), 17,
             {text(QStringLiteral("Title"), 0, 190, QStringLiteral("销售明细 [REPORTTITLE]"), {}, HAlign::Center),
              text(QStringLiteral("HCode"), 0, 25, QStringLiteral("编号")), text(QStringLiteral("HName"), 25, 60, QStringLiteral("名称")),
              text(QStringLiteral("HQty"), 125, 20, QStringLiteral("数量")), text(QStringLiteral("HAmount"), 165, 25, QStringLiteral("金额"))}),
        band(BandKind::MasterData, QStringLiteral("MasterData1"), 5,
             {text(QStringLiteral("Code"), 0, 25, QStringLiteral("[%1]").arg(line.arg(QStringLiteral("GoodsCode")))),
              text(QStringLiteral("Name"), 25, 60, QStringLiteral("[%1]").arg(line.arg(QStringLiteral("GoodsName")))),
              text(QStringLiteral("Color"), 85, 25, QStringLiteral("[%1] / [%2]").arg(line.arg(QStringLiteral("ColorName")), line.arg(QStringLiteral("SizeName")))),
              text(QStringLiteral("Qty"), 125, 20, QStringLiteral("[%1]").arg(line.arg(QStringLiteral("Quantity"))), QStringLiteral("0.###"), HAlign::Right),
              text(QStringLiteral("Price"), 145, 20, QStringLiteral("[%1]").arg(line.arg(QStringLiteral("Price"))), QStringLiteral("0.00"), HAlign::Right),
              text(QStringLiteral("Amount"), 165, 25,
                   QStringLiteral("[[%1] * [%2]]").arg(line.arg(QStringLiteral("Quantity")), line.arg(QStringLiteral("Price"))),
                   QStringLiteral("#,##0.00"), HAlign::Right)},
             QStringLiteral("Lines")),
        band(BandKind::PageFooter, QStringLiteral("PageFooter1"), 10,
             {text(QStringLiteral("PageSum"), 0, 90, QStringLiteral("本页数量 [SUM([%1])]").arg(line.arg(QStringLiteral("Quantity")))),
              text(QStringLiteral("PageNo"), 100, 90, QStringLiteral("第 [PAGE#] 页 / 共 [TOTALPAGES] 页"), {}, HAlign::Right)}),
    };
    return t;
}

void BM_Prepare(benchmark::State &state)
{
    const db::DataSet lines = goodsLines();
    ReportData data;
    // The data set is passed by address, so it is declared before the report data and outlives it.
    data.addDataSet(QStringLiteral("Lines"), &lines);
    const ReportTemplate report = detailReport();
    for (auto _ : state) {
        auto prepared = ReportRenderer::prepare(report, data);
        // The result is tested before its page count is read, since a failed layout holds no
        // report. Returning here also leaves the rate counter unset.
        if (!prepared || prepared->pageCount() != Pages) {
            state.SkipWithError("the report did not lay out on 100 pages");
            return;
        }
        benchmark::DoNotOptimize(prepared);
    }
    // kIsRate divides by the elapsed time, which is wall time under UseRealTime: 10 passes in 2
    // seconds give 100 * 10 / 2 = 500 pages/s.
    state.counters["pages/s"] = benchmark::Counter(double(Pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrepareAndWritePdf(benchmark::State &state)
{
    const db::DataSet lines = goodsLines();
    ReportData data;
    data.addDataSet(QStringLiteral("Lines"), &lines);
    const ReportTemplate report = detailReport();
    QTemporaryDir dir;
    // Each pass writes to this same path, so the folder holds one PDF however many passes run, and
    // it is removed with the folder object.
    const QString file = dir.filePath(QStringLiteral("lines.pdf"));
    for (auto _ : state) {
        auto prepared = ReportRenderer::prepare(report, data);
        // The order matters: the PDF is written only after a layout that succeeded with the right
        // number of pages.
        if (!prepared || prepared->pageCount() != Pages || !writePdf(*prepared, file)) {
            state.SkipWithError("the report did not lay out on 100 pages or was not written");
            return;
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(Pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrepareAndWritePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, which picks its platform plugin while it is
    // constructed. A value already set in the environment is overwritten.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return tvx::runBenchmarks(argc, argv);
}
