#include "pos/forms/main/TfrmMain.h"
#include "pos/forms/startup/WidgetStartUpDialogs.h"
#include "pos/rules/PosFolders.h"
#include "pos/rules/PosLog.h"
#include "pos/rules/ProgramFolderLock.h"
#include "pos/rules/login/CashierLogin.h"
#include "shared/routines/HostedServer.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"
#include "shared/widgets/WidgetMessagePresenter.h"

#include <QApplication>

using namespace tvx;

// The point-of-sale program: one per program folder; the start-up road (work mode, central
// book, local file, shop, login) and then the full-screen main window.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovex  Business Pos System"));
    frame::WidgetMessagePresenter messages;
    frame::setMessagePresenter(&messages);
    pos::PosLog log(pos::PosLogFolder());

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
    pos::WidgetStartUpDialogs dialogs(places, throttle, log, frame::ProgramFolder());
    auto started = pos::RunStartUp(places, dialogs, messages, log);
    if (!started)
        return 0;
    pos::TfrmMain window(*started, places, log);
    window.showFullScreen();
    return app.exec();
}
