/*
 * Answers the questions of the start-up road with widgets. Each dialog is built on the stack, run
 * modally and asked for its outcome afterwards, so no entry carries over to the next question. The
 * splash is different: it is one member that is shown and hidden by separate calls.
 */
#include "pos/forms/startup/WidgetStartUpDialogs.h"

#include "pos/forms/login/TfrmConnectToServer.h"
#include "pos/forms/shop/TfrmSelectShop.h"
#include "pos/forms/startup/TfrmLoginOptions.h"

namespace tvx::pos {

WidgetStartUpDialogs::WidgetStartUpDialogs(const StartUpPlaces &places, LoginThrottle &throttle, PosLog &log,
                                           QString programFolder)
    : m_places(places), m_throttle(throttle), m_log(log), m_programFolder(std::move(programFolder))
{
}

WorkModeChoice WidgetStartUpDialogs::chooseWorkMode()
{
    TfrmLoginOptions dialog;
    // The result of exec() is not needed, because a dialog closed without a pick still answers
    // None.
    dialog.exec();
    return dialog.intOptions();
}

void WidgetStartUpDialogs::showConnecting(bool shown)
{
    if (shown)
        m_splash.showText(QStringLiteral("Connecting with the server ,please wait..........."));
    else
        m_splash.hide();
}

bool WidgetStartUpDialogs::askServerSettings(const QString &iniFile)
{
    TfrmConnectToServer dialog;
    dialog.openServerPage(iniFile, m_places.hosted, m_places.dataRoot);
    dialog.exec();
    return dialog.blnIsConnected();
}

bool WidgetStartUpDialogs::chooseShop(db::Connection &central, const QString &iniFile)
{
    TfrmSelectShop dialog(central, iniFile);
    dialog.exec();
    return dialog.blnSelect();
}

std::optional<PosCashier> WidgetStartUpDialogs::logIn(PosConnections &stores, const PosState &state)
{
    TfrmConnectToServer dialog;
    // The throttle comes from outside and so outlives the dialog, which is built anew for each
    // login.
    dialog.openLoginPage(stores, state.shop, m_throttle, m_log, m_programFolder);
    dialog.exec();
    return dialog.cashier();
}

} // namespace tvx::pos
