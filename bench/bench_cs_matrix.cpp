// The colour x size matrix of one goods line with 20 colours and 30 sizes, offscreen: the
// time from creating the dialog until its quantity grid has painted, with every colour/size
// row of the line filled and the stock matrix of three warehouses shown. Against it, the
// bare reads of the same data (the goods' colours, sizes and stock) through the database
// layer. Runs on the server named by TOVEX_TEST_SERVER (SQLite unless "postgres").

#include "accountdb/Schema.h"
#include "backoffice/bills/forms/colorsize/TfrmCSShowForm.h"
#include "backoffice/bills/rules/colorsize/GoodsColorSizes.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "support/FirstPaint.h"
#include "support/RunBenchmarks.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <memory>

using namespace tvx;

namespace {

// With these counts the line has 20 x 30 = 600 rows and the stock table 3 x 600 = 1,800. The
// fixture and lineRows() both loop over them, so the line and the stock cover the same colours and
// sizes.
constexpr int colorCount = 20;
constexpr int sizeCount = 30;
constexpr int storeCount = 3;

// A failed statement ends the process through qFatal, so no timing is ever taken on a half-filled
// database.
void run(db::Connection &db, const QString &sql, const db::Params &params = {})
{
    if (auto done = db.execute(sql, params); !done)
        qFatal("%s", qPrintable(done.error()));
}

// The first caller builds the database; later calls return the same one. The build also sets the
// session's connection and login, so it must have run before a form is created, and outside any
// timed stretch.
test::ScratchCatalog &catalog()
{
    static std::unique_ptr<test::ScratchCatalog> book = [] {
        auto c = std::make_unique<test::ScratchCatalog>(QStringLiteral("benchcs"));
        db::Connection &db = c->connection();
        if (auto s = accountdb::createBookSchema(db); !s)
            qFatal("%s", qPrintable(s.error()));
        db::Transaction tx(db);
        run(db, QStringLiteral("INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('CG', 'Colours')"));
        run(db, QStringLiteral("INSERT INTO JBSGroup (SGroupNo, SGroupName) VALUES ('SG', 'Sizes')"));
        run(db, QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CSOptions, CGroupNo, SGroupNo) "
                               "VALUES ('G1', 'g1', 'Shirt', 3, 'CG', 'SG')"));
        for (int i = 1; i <= colorCount; ++i) {
            // Pads to two digits, so i = 7 gives C07. lineRows() builds its colour and size keys
            // with the same pattern; changing one without the other would leave line rows that
            // match no colour or size of the goods.
            const QString no = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
            run(db, QStringLiteral("INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES (:n, :n, :m)"),
                {{"n", no}, {"m", QStringLiteral("Colour %1").arg(i)}});
            run(db, QStringLiteral("INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('CG', :n)"), {{"n", no}});
        }
        for (int i = 1; i <= sizeCount; ++i) {
            const QString no = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
            run(db, QStringLiteral("INSERT INTO JBSize (SizeNo, SizeCode, SizeName) VALUES (:n, :n, :m)"),
                {{"n", no}, {"m", QStringLiteral("%1").arg(20 + i)}});
            run(db, QStringLiteral("INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES ('SG', :n)"), {{"n", no}});
        }
        for (int w = 1; w <= storeCount; ++w) {
            run(db, QStringLiteral("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES (:n, :n, :n)"),
                {{"n", QStringLiteral("W%1").arg(w)}});
            // The cross join of the two group tables gives 600 stock rows of quantity 3 for each
            // warehouse. It reads what the loops above inserted, so it has to come after them.
            run(db, QStringLiteral("INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) "
                                   "SELECT :w, 'G1', c.ColorNo, s.SizeNo, 3 FROM JBCGroupDetail c, JBSGroupDetail s "
                                   "WHERE c.CGroupNo = 'CG' AND s.SGroupNo = 'SG'"),
                {{"w", QStringLiteral("W%1").arg(w)}});
        }
        if (auto st = tx.commit(); !st)
            qFatal("%s", qPrintable(st.error()));
        // The form works on this second connection, not on the one that filled the tables. It is
        // opened after the commit, because uncommitted rows would not be visible to it.
        frame::DMFM().setConnection(c->newConnection());
        frame::LoginContext &login = frame::context();
        login.CurrentUserNo = QStringLiteral("001");
        login.CurrentUserCode = QStringLiteral("system");
        login.OrgDptNo = QStringLiteral("1000");
        return c;
    }();
    return *book;
}

// The line's rows: every colour and size holds a quantity.
db::DataSet lineRows()
{
    db::DataSet rows({{QStringLiteral("OrderNo")}, {QStringLiteral("SerialNo"), QMetaType::Int}, {QStringLiteral("GoodsNo")},
                      {QStringLiteral("ColorNo")}, {QStringLiteral("SizeNo")}, {QStringLiteral("Quantity"), QMetaType::Double}});
    // Quantities run from 1 + 1 = 2 to 20 + 30 = 50 and add up to 15,600. None is zero, which is
    // what lets the caller treat a grand total of zero or less as a failure.
    for (int c = 1; c <= colorCount; ++c)
        for (int s = 1; s <= sizeCount; ++s)
            rows.appendLoadedRow({QStringLiteral("B1"), 1, QStringLiteral("G1"), QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0')), double(c + s)});
    return rows;
}

void BM_MatrixShown(benchmark::State &state)
{
    // Called for its side effects: the database, the session connection and the login are ready
    // before the first timer starts.
    catalog();
    db::DataSet rows = lineRows();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bills::CSShowSetup setup;
        setup.intState = 2;
        setup.blnStockVisible = true;
        setup.strOrderNo = QStringLiteral("B1");
        setup.intSerailNo = 1;
        setup.strGoodsNo = QStringLiteral("G1");
        // The setup takes a pointer to the rows, so they are declared outside the loop and outlive
        // every form. All iterations share this one data set.
        setup.dtsCSDetail = &rows;
        bills::TfrmCSShowForm form(frame::DMFM().PADOConnetion1(), frame::context(), setup);
        if (Status st = form.LoadMatrix(); !st) {
            state.SkipWithError(qPrintable(st.error()));
            return;
        }
        // Watches the viewport, since that is the widget on which a Qt item view paints its cells.
        // It is attached before show() so that the first paint cannot be missed.
        FirstPaint painted(form.grdEditQty()->viewport());
        form.show();
        while (!painted.painted())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        // Nanoseconds to seconds: 12,500,000 ns is reported as 0.0125 s. The check below and the
        // destruction of the form come after this point and do not count.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (form.matrix().grandTotal() <= 0)
            state.SkipWithError("the matrix is empty");
    }
}

// Reads on the catalogue's own connection and creates no widget, so the gap to BM_MatrixShown is
// what the dialog adds to the data access.
void BM_BareReads(benchmark::State &state)
{
    db::Connection &db = catalog().connection();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto members = bills::ReadGoodsColorSizes(db, QStringLiteral("G1"));
        auto stock = bills::ReadGoodsStock(db, QStringLiteral("G1"), {});
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // Both results are tested before members is dereferenced; the order of the conditions
        // matters.
        if (!members || !stock || members->colors.size() != colorCount) {
            state.SkipWithError("the reads failed");
            return;
        }
    }
}

// UseManualTime makes the benchmark report the values given to SetIterationTime. Without it the
// whole loop body would count, including the teardown of the form.
BENCHMARK(BM_MatrixShown)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Set only when the variable is empty, so a caller can still choose another platform. It must
    // precede the QApplication constructor, which picks the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exitCode = tvx::runBenchmarks(argc, argv);
    // Takes the session connection back while the application object and the static catalogue
    // still exist; both are destroyed after this point.
    tvx::frame::DMFM().takeConnection();
    return exitCode;
}
