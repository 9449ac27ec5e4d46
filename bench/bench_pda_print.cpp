// The handheld print server on loopback, offscreen, prints recorded in place of a printer:
// - 200 requests from 8 handhelds at once (each sends its next request when the last
//   connection closed) until all are printed, against the print step called for the same
//   200 bills in a loop; the server's figure holds up to one tick of its one-second timer.
// - the longest stall of the UI thread's event loop while 8 handhelds send one byte per
//   100 ms, against the same loop idle.
// Runs on the server named by TOVEX_TEST_SERVER (SQLite unless "postgres").

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/reports/forms/pda/PdaPrintServer.h"
#include "backoffice/reports/forms/pda/TfrmPDAPrint2.h"
#include "platform/db/Connection.h"
#include "shared/routines/IniFile.h"
#include "support/RunBenchmarks.h"
#include "support/TestDb.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace tvx;

namespace bench {

// Compares printing by direct calls with printing through the TCP server, and measures how long
// the event loop is held up under slow senders. The book, the ini file and the print window are
// set up first; the window's output is replaced by a counter, and that count tells when a run is
// complete. Server, handheld sockets and timers share the one UI thread, so nothing moves unless
// the benchmark keeps turning the event loop. The ini file must be written before the window is
// shown.
constexpr int Bills = 200;
// Divides Bills evenly: 200 / 8 gives each handheld 25 requests.
constexpr int Handhelds = 8;

// Pads to four digits, so 7 becomes XS0007. Setup and requests both take their numbers from here
// and so match.
QString billNo(int i) { return QStringLiteral("XS%1").arg(i, 4, 10, QLatin1Char('0')); }

struct Book {
    std::unique_ptr<test::ScratchCatalog> catalog;
    QTemporaryDir home;
};

// Builds the shared book at the first call and returns the same one afterwards. It needs the
// QApplication, whose program folder is the source of the print layouts, so main creates that
// first.
Book &book()
{
    static Book b = [] {
        Book made;
        accountdb::registerProcedures();
        made.catalog = std::make_unique<test::ScratchCatalog>(QStringLiteral("benchpda"));
        db::Connection &db = made.catalog->connection();
        if (auto s = accountdb::createBookSchema(db); !s)
            qFatal("%s", qPrintable(s.error()));
        QString rows = QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('BG1', 'BG1', 'Shirt');"
                                      "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('BK1', 'BK1', 'Red');");
        // arg() replaces each %1 in the text, so one number ties together a bill's header, its
        // single line and its colour/size row. The whole text then goes to the server as one
        // script.
        for (int i = 0; i < Bills; ++i)
            rows += QStringLiteral("INSERT INTO CKXSCheck (OrderNo) VALUES ('%1');"
                                   "INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, Amount) VALUES ('%1', 1, 'BG1', 2, 20);"
                                   "INSERT INTO CKXSCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES ('%1', 1, 'BK1', '001', 2);")
                        .arg(billNo(i));
        if (auto s = db.executeScript(rows); !s)
            qFatal("%s", qPrintable(s.error()));
        // The data module gets a connection of its own, apart from the one that filled the book.
        frame::DMFM().setConnection(made.catalog->newConnection());
        frame::LoginContext &login = frame::context();
        login.CurrentUserNo = QStringLiteral("001");
        login.CurrentUserCode = QStringLiteral("system");
        login.CurrentUserName = QStringLiteral("Administrator");
        // Points the program folder at the temporary one, where the layouts are copied next and
        // listenOnFreePort writes the ini file.
        qputenv("TOVEX_HOME", made.home.path().toUtf8());
        QDir(made.home.path()).mkdir(QStringLiteral("PDAPrint"));
        for (const char *name : {"CKXSCheck.frf", "CKMove.frf", "CKCheck.frf"})
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/PDAPrint/") + QLatin1String(name),
                        made.home.filePath(QStringLiteral("PDAPrint/") + QLatin1String(name)));
        return made;
    }();
    return b;
}

// Writes the address and port the print server is to use. Listening on port 0 lets the system pick
// a free port. Callers run this before showing the window, and ask the server itself for its port
// when they connect.
quint16 listenOnFreePort()
{
    quint16 port = 0;
    {
        // The probe lives in a block of its own so that it is closed, and the port released,
        // before the server wants it.
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, 0))
            port = probe.serverPort();
    }
    const QString ini = book().home.filePath(QStringLiteral("ConfigServer.ini"));
    if (!frame::WriteIniValue(ini, QStringLiteral("SysSet"), QStringLiteral("IP"), QStringLiteral("127.0.0.1"))
        || !frame::WriteIniValue(ini, QStringLiteral("SysSet"), QStringLiteral("Port"), QString::number(port)))
        qFatal("cannot write the ini file");
    return port;
}

// A print window whose prints are counted.
std::unique_ptr<reports::TfrmPDAPrint2> printWindow(int &printed)
{
    // The counter is captured by reference and must outlive the window; the callers declare it
    // ahead of the window, so it is destroyed later.
    auto w = std::make_unique<reports::TfrmPDAPrint2>();
    w->setPrintOutput([&printed](const report::PreparedReport &) -> Status {
        ++printed;
        return {};
    });
    return w;
}

void BM_PrintStepLoop(benchmark::State &state)
{
    book();
    int printed = 0;
    auto w = printWindow(printed);
    for (auto _ : state) {
        // Counted afresh per pass, because the check below expects exactly 200 prints, not a
        // running total.
        printed = 0;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < Bills; ++i)
            w->ProcessRequest(QStringLiteral("1") + billNo(i), false);
        // Manual time is given in seconds, hence the division of the nanoseconds by 1e9.
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (printed != Bills)
            state.SkipWithError("not every bill printed");
    }
}

// A handheld sending the requests i, i + Handhelds, ... one connection after the other.
void startHandheld(quint16 port, int first, QObject *owner)
{
    // Held in a shared pointer because the callbacks run long after this function has returned.
    // Handheld 3 sends bills 3, 11, 19 and so on up to 195; its next value, 203, is past the end
    // and stops the chain.
    auto next = std::make_shared<int>(first);
    auto sendNext = std::make_shared<std::function<void()>>();
    *sendNext = [port, next, sendNext, owner] {
        if (*next >= Bills)
            return;
        auto *socket = new QTcpSocket(owner);
        // Bill 3 goes out as 1XS0003 followed by CR LF, the same text the direct loop passes to
        // ProcessRequest plus the line end.
        const QByteArray line = (QStringLiteral("1") + billNo(*next) + QStringLiteral("\r\n")).toLatin1();
        *next += Handhelds;
        QObject::connect(socket, &QTcpSocket::connected, socket, [socket, line] { socket->write(line); });
        // The client does not close the connection itself, so the next request waits until the
        // server has closed this one. deleteLater is used because the socket is still emitting the
        // signal.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, sendNext] {
            socket->deleteLater();
            (*sendNext)();
        });
        socket->connectToHost(QHostAddress::LocalHost, port);
    };
    (*sendNext)();
}

void BM_ServerRequests(benchmark::State &state)
{
    book();
    int printed = 0;
    auto w = printWindow(printed);
    listenOnFreePort();
    w->show();
    if (!w->server()->isListening()) {
        state.SkipWithError("the server does not listen");
        return;
    }
    for (auto _ : state) {
        printed = 0;
        // Parent of this pass's sockets; those still left are deleted with it when the pass ends.
        QObject clients;
        QElapsedTimer clock;
        clock.start();
        for (int h = 0; h < Handhelds; ++h)
            startHandheld(w->server()->serverPort(), h, &clients);
        // Turns the loop for clients and server alike until all bills are printed. The limit of
        // 120 seconds ends a run that is stuck, which the count below then reports.
        while (printed < Bills && clock.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (printed != Bills)
            state.SkipWithError("not every request printed");
    }
}

// The longest gap between turns of the event loop over two seconds, in milliseconds.
double longestStall(const std::function<void(QObject *)> &load)
{
    // Owns whatever the load creates, so its sockets and timers are gone when the measurement
    // returns.
    QObject owner;
    load(&owner);
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    while (clock.elapsed() < 2000) {
        QApplication::processEvents(QEventLoop::AllEvents);
        const qint64 now = clock.nsecsElapsed();
        // Turns ending at 0, 3 and 50 ms give gaps of 3 and 47, and 47 is kept.
        longest = std::max(longest, now - last);
        last = now;
    }
    return longest / 1e6;
}

void BM_IdleLoopStall(benchmark::State &state)
{
    // The pass itself lasts about two seconds whatever happens, so the stall_ms counter is the
    // result here and the reported time is not.
    for (auto _ : state)
        state.counters["stall_ms"] = longestStall([](QObject *) {});
}

void BM_TricklingHandheldsStall(benchmark::State &state)
{
    book();
    int printed = 0;
    auto w = printWindow(printed);
    listenOnFreePort();
    w->show();
    const quint16 port = w->server()->serverPort();
    for (auto _ : state) {
        state.counters["stall_ms"] = longestStall([port](QObject *owner) {
            for (int h = 0; h < Handhelds; ++h) {
                auto *socket = new QTcpSocket(owner);
                // At 100 ms per tick each handheld sends about 20 bytes in the two seconds, none
                // of them a line end.
                auto *tick = new QTimer(socket);
                // Long enough that no line completes in the measured time.
                QObject::connect(tick, &QTimer::timeout, socket, [socket] {
                    // The timer starts before the connection is made, so ticks that come too early
                    // are passed over.
                    if (socket->state() == QAbstractSocket::ConnectedState)
                        socket->write("1");
                });
                socket->connectToHost(QHostAddress::LocalHost, port);
                tick->start(100);
            }
        });
    }
}

BENCHMARK(BM_PrintStepLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ServerRequests)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_IdleLoopStall)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TricklingHandheldsStall)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace bench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exitCode = tvx::runBenchmarks(argc, argv);
    // Takes the connection that book() handed over out of the data module while the QApplication
    // still exists.
    tvx::frame::DMFM().takeConnection();
    return exitCode;
}
