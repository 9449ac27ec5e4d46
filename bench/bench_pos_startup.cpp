// Start-up of the point of sale up to its main window, off-net, measured on the whole process
// from its start to its end: tovexpos on a bound terminal whose local file holds 100,000
// goods, its cashier logged in by the unattended start and the program ended once the main
// window is shown, against a bare Qt main window program. Aim: tovexpos takes at most three
// times as long as the bare program. Both run on the offscreen platform. The check of the
// cashier's password, slow on purpose, is measured on its own as well: it is part of every
// start, and the check of the local file's pages runs beside it.

#include "platform/db/Connection.h"
#include "pos/rules/LocalStore.h"
#include "pos/rules/PosSettings.h"
#include "shared/routines/PasswordHash.h"
#include "support/ProgramStarts.h"
#include "support/RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace tvx;

namespace {

constexpr int GoodsRows = 100000;
const QString Password = QStringLiteral("bench-pw");

void fail(const QString &what) { qFatal("point-of-sale start-up benchmark: %s", qPrintable(what)); }

void check(const Status &st)
{
    if (!st)
        fail(st.error());
}

// A program folder of a terminal bound to shop 01, with the download of its master data done.
class BenchTerminal {
public:
    BenchTerminal()
    {
        if (!m_home.isValid())
            fail(m_home.errorString());
        const QString sysFile = m_home.filePath(QStringLiteral("SysFile"));
        QDir().mkpath(sysFile);
        const QString localFile = sysFile + QStringLiteral("/Tovex.db");
        check(pos::CreateLocalStore(localFile));
        auto local = pos::OpenLocalStore(localFile);
        if (!local)
            fail(local.error());
        db::Connection &c = **local;
        check(c.executeScript(
            QStringLiteral("INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('S1', 'S1', 'Store');"
                           "INSERT INTO QTShop (ShopNo, ShopCode, ShopName, StoreNo) VALUES ('01', 'A1', 'Shop', 'S1');")));
        check(Status::of(c.execute(QStringLiteral("INSERT INTO QTCashier (CashierNo, CashierCode, CashierName, Password, "
                                                  "ShopNo) VALUES ('C1', '001', 'Ann', :Password, '01')"),
                                   {{QStringLiteral("Password"), frame::HashPassword(Password).valueOr(QString())}})));
        check(Status::of(c.execute(
            QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BaseUnit, BRefPrice, SRefPrice) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "SELECT 'N' || CAST(i AS VARCHAR(10)), 'G' || CAST(i AS VARCHAR(10)), "
                           "'Goods ' || CAST(i AS VARCHAR(10)), 'pcs', (i % 997) * 0.25, (i % 997) * 0.4 FROM n")
                .arg(GoodsRows))));
        check(pos::WriteShopBinding(sysFile + QStringLiteral("/QTSet.ini"), QStringLiteral("01"), QStringLiteral("S1")));
    }

    QString path() const { return m_home.path(); }

private:
    QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/tovex-posbench-XXXXXX")};
};

BenchTerminal &terminal()
{
    static BenchTerminal folder;
    return folder;
}

void BM_BareQtMainWindow(benchmark::State &state) { bench::runBareQtMainWindow(state); }
BENCHMARK(BM_BareQtMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TovexposOffNetToMainWindow(benchmark::State &state)
{
    QProcessEnvironment environment = bench::offscreenEnvironment();
    environment.insert(QStringLiteral("TOVEX_HOME"), terminal().path());
    environment.insert(QStringLiteral("TOVEX_POS_WORKMODE"), QStringLiteral("2"));
    environment.insert(QStringLiteral("TOVEX_AUTOLOGIN_USER"), QStringLiteral("001"));
    environment.insert(QStringLiteral("TOVEX_AUTOLOGIN_PASSWORD"), Password);
    environment.insert(QStringLiteral("TOVEX_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    bench::runToTheEnd(state, bench::binFolder() + QStringLiteral("tovexpos"), environment);
}
BENCHMARK(BM_TovexposOffNetToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_PasswordCheck(benchmark::State &state) { bench::runPasswordCheck(state, Password); }
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return tvx::runBenchmarks(argc, argv);
}
