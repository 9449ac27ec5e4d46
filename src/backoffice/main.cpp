#include "accountdb/Procedures.h"
#include "backoffice/frame/forms/base/WidgetMessagePresenter.h"
#include "backoffice/frame/forms/main/BackOfficeApplication.h"
#include "backoffice/frame/forms/main/ConnectionLossHandler.h"
#include "backoffice/frame/forms/main/TfrmMain.h"
#include "backoffice/frame/routines/LoginContext.h"

#include <QTimer>

using namespace tvx;

int main(int argc, char *argv[])
{
    frame::BackOfficeApplication app(argc, argv);
    frame::WidgetMessagePresenter messages;
    frame::setMessagePresenter(&messages);
    accountdb::registerProcedures();

    frame::TfrmMain frmMain;
    app.setUncaughtHandler(frame::ConnectionLossHandler());

    frame::StartupOptions options;
    options.unattended = frame::UnattendedLogin::takeFromEnvironment();
    // Automated runs (start-up measurements) end once the main window is up.
    const bool exitWhenShown = qEnvironmentVariable("TOVEX_EXIT_WHEN_SHOWN") == QLatin1String("1");
    if (options.unattended)
        options.splashMilliseconds = 0;
    if (!frmMain.IniMain(options))
        return 1;
    QObject::connect(&frmMain, &frame::TfrmMain::closed, &app, [] { QCoreApplication::exit(0); });
    frmMain.showMaximized();
    if (exitWhenShown)
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    const int code = app.exec();
    frame::setMessagePresenter(nullptr);
    return code;
}
