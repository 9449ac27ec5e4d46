#include "backoffice/app/BackOfficeWindows.h"
#include "backoffice/frame/forms/desk/BookLockNotice.h"
#include "backoffice/frame/forms/main/BackOfficeApplication.h"
#include "backoffice/frame/forms/main/ConnectionLossHandler.h"
#include "backoffice/frame/forms/main/TfrmMain.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "shared/widgets/WidgetMessagePresenter.h"

#include <QTimer>

#include <cstdio>

using namespace tvx;

namespace {

// An automated start has nobody to answer a message box: its messages go to the error output
// and questions take their default answer (so an upgrade is never run unasked).
class ErrorOutputPresenter : public frame::MessagePresenter {
public:
    frame::MessageAnswer show(const frame::Message &message) override
    {
        std::fprintf(stderr, "%s %s\n", message.title.toLocal8Bit().constData(), message.text.toLocal8Bit().constData());
        return message.defaultAnswer;
    }
};

int run(frame::BackOfficeApplication &app, frame::MessagePresenter &messages)
{
    frame::TfrmMain frmMain;
    app.setUncaughtHandler(frame::ConnectionLossHandler());
    const frame::BookLockNotice lockNotice(&frmMain);

    frame::StartupOptions options;
    options.unattended = frame::UnattendedLogin::takeFromEnvironment();
    ErrorOutputPresenter startupMessages;
    if (options.unattended) {
        options.splashMilliseconds = 0;
        frame::setMessagePresenter(&startupMessages);
    }
    const bool started = frmMain.IniMain(options);
    frame::setMessagePresenter(&messages);
    if (!started)
        return 1;
    QObject::connect(&frmMain, &frame::TfrmMain::closed, &app, [] { QCoreApplication::exit(0); });
    frmMain.showMaximized();
    // Automated runs (start-up measurements) end once the main window is up.
    if (qEnvironmentVariable("TOVEX_EXIT_WHEN_SHOWN") == QLatin1String("1"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    frame::BackOfficeApplication app(argc, argv);
    frame::WidgetMessagePresenter messages;
    frame::setMessagePresenter(&messages);
    backoffice::registerBackOfficeWindows();
    const int code = run(app, messages);
    app.setUncaughtHandler({});
    // The connection goes while the database drivers are still loaded.
    frame::DMFM().takeConnection();
    frame::setMessagePresenter(nullptr);
    return code;
}
