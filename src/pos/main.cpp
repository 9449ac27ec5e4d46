/*
 * Builds the parts of the program in the order in which they need each other, runs the start-up
 * and hands its result to the main window. The parts are locals of main, so they live until the
 * event loop has ended and go in reverse order.
 */
#include "pos/forms/main/TfrmMain.h"
#include "pos/forms/startup/WidgetStartUpDialogs.h"
#include "pos/rules/PosFolders.h"
#include "pos/rules/PosLog.h"
#include "pos/rules/ProgramFolderLock.h"
#include "pos/rules/login/CashierLogin.h"
#include "pos/rules/startup/UnattendedDialogs.h"
#include "shared/routines/HostedServer.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"
#include "shared/widgets/WidgetMessagePresenter.h"

#include <QApplication>
#include <QTimer>

using namespace tvx;

// The point-of-sale program: one per program folder; the start-up road (work mode, central
// book, local file, shop, login) and then the full-screen main window.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovex  Business Pos System"));
    frame::WidgetMessagePresenter messages;
    // Set before the lock is taken, because a refused lock is already told in a message box.
    frame::setMessagePresenter(&messages);
    pos::PosLog log(pos::PosLogFolder());

    // Kept in a variable of main so that it lives as long as the program runs.
    auto lock = pos::ProgramFolderLock::take(frame::ProgramFolder());
    if (!lock) {
        ignoreResult(log.write(pos::PosLog::Kind::Error, lock.error()), "the message box tells it as well");
        frame::ShowErrorBox(lock.error());
        return 1;
    }
    const pos::StartUpPlaces places{pos::QTSetIniPath(), pos::LocalDatabasePath(),
                                    frame::ReadHostedServerSettings(frame::ConfigServerIniPath()),
                                    frame::GetSqlDataRoot()};
    pos::LoginThrottle throttle;
    auto unattended = pos::UnattendedDialogs::takeFromEnvironment(throttle, log);
    pos::WidgetStartUpDialogs dialogs(places, throttle, log, frame::ProgramFolder());
    // The cast gives both branches the interface as their common type. The widget dialogs are
    // built in either case and stay unused in an unattended run.
    auto started = pos::RunStartUp(places, unattended ? static_cast<pos::StartUpDialogs &>(*unattended) : dialogs,
                                   messages, log);
    // For a cashier, leaving the start-up is a normal end; an unattended run returns 1 to tell its
    // caller that the main window was not reached.
    if (!started)
        return unattended ? 1 : 0;
    pos::TfrmMain window(*started, places, log);
    window.showFullScreen();
    // Automated runs (start-up measurements) end once the main window is up.
    if (qEnvironmentVariable("TOVEX_EXIT_WHEN_SHOWN") == QLatin1String("1"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
