// Start-up of the back office up to its main window, measured on the whole process from its
// start to its end: tovexback on the embedded server with a default account book that holds
// 100,000 goods, logged in through the unattended login and ended once its main window is
// shown, against a bare Qt main window program. Aim: tovexback takes at most three times as
// long as the bare program. Both run on the offscreen platform. The check of the operator's
// password, slow on purpose, is measured on its own as well: it is part of every start.

#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/books/DefaultAccount.h"
#include "backoffice/frame/routines/session/LoginOperator.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "shared/routines/PasswordHash.h"
#include "shared/routines/ProgramFolder.h"
#include "support/ProgramStarts.h"
#include "support/RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace tvx;

namespace {

constexpr int GoodsRows = 100000;
const QString Password = QStringLiteral("bench-pw");

void fail(const QString &what) { qFatal("start-up benchmark: %s", qPrintable(what)); }

// A program folder whose registry holds the default account book, with the administrator's
// password set and the goods table filled.
class BenchProgramFolder {
public:
    BenchProgramFolder()
    {
        if (!m_home.isValid())
            fail(m_home.errorString());
        qputenv("TOVEX_HOME", m_home.path().toLocal8Bit());
        QDir().mkpath(frame::DataFolder());
        for (const char *file : {"account.tvx", "Upgrade.dat", "Data/Tovex.dat"})
            if (!QFile::copy(bench::binFolder() + QLatin1String(file), frame::ProgramFolder() + QLatin1String(file)))
                fail(QStringLiteral("no %1 beside the benchmark").arg(QLatin1String(file)));

        db::ServerParams params;
        params.dataFolder = frame::DataFolder();
        const db::Server server(params);
        if (auto st = server.create(db::registryCatalog); !st)
            fail(st.error());
        auto registry = server.connect(db::registryCatalog);
        if (!registry)
            fail(registry.error());
        if (auto failed = frame::EnsureAccountRegistry(**registry, frame::ProgramFolder() + QStringLiteral("account.tvx")))
            fail(failed->text);
        frame::CreateDemoAccount(**registry, server, frame::currentMessagePresenter());
        auto book = server.connect(frame::DefaultAccountDBName());
        if (!book)
            fail(book.error());
        if (auto st = frame::SetFirstPassword(**book, QStringLiteral("001"), Password); !st)
            fail(st.error());
        fillGoods(**book);
    }

    QString path() const { return m_home.path(); }

private:
    static void fillGoods(db::Connection &book)
    {
        const QString sql = QStringLiteral(
            "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, BaseUnit, BRefPrice, SRefPrice) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "SELECT 'N' || CAST(i AS VARCHAR(10)), 'G' || CAST(i AS VARCHAR(10)), "
            "'Goods ' || CAST(i AS VARCHAR(10)), 'pcs', (i % 997) * 0.25, (i % 997) * 0.4 FROM n")
                                .arg(GoodsRows);
        if (auto r = book.execute(sql); !r)
            fail(r.error());
    }

    QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/tovex-bench-XXXXXX")};
};

BenchProgramFolder &programFolder()
{
    static BenchProgramFolder folder;
    return folder;
}

void BM_BareQtMainWindow(benchmark::State &state) { bench::runBareQtMainWindow(state); }
BENCHMARK(BM_BareQtMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TovexbackToMainWindow(benchmark::State &state)
{
    QProcessEnvironment environment = bench::offscreenEnvironment();
    environment.insert(QStringLiteral("TOVEX_HOME"), programFolder().path());
    environment.insert(QStringLiteral("TOVEX_AUTOLOGIN_USER"), QStringLiteral("Administrator"));
    environment.insert(QStringLiteral("TOVEX_AUTOLOGIN_PASSWORD"), Password);
    environment.insert(QStringLiteral("TOVEX_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    bench::runToTheEnd(state, bench::binFolder() + QStringLiteral("tovexback"), environment);
}
BENCHMARK(BM_TovexbackToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_PasswordCheck(benchmark::State &state) { bench::runPasswordCheck(state, Password); }
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return tvx::runBenchmarks(argc, argv);
}
