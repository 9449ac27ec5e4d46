/*
 * Puts the widget dialogs behind the StartUpDialogs interface, so the start-up rules can ask their
 * questions without knowing a widget.
 */
#pragma once

#include "pos/rules/login/CashierLogin.h"
#include "pos/forms/startup/TfrmSplash.h"
#include "pos/rules/startup/PosStartUp.h"

namespace tvx::pos {

// The start-up road's dialogs as the cashier sees them.
class WidgetStartUpDialogs : public StartUpDialogs {
public:
    WidgetStartUpDialogs(const StartUpPlaces &places, LoginThrottle &throttle, PosLog &log, QString programFolder);

    WorkModeChoice chooseWorkMode() override;
    void showConnecting(bool shown) override;
    bool askServerSettings(const QString &iniFile) override;
    bool chooseShop(db::Connection &central, const QString &iniFile) override;
    std::optional<PosCashier> logIn(PosConnections &stores, const PosState &state) override;

private:
    // Places, throttle and log are only referenced and must outlive this object.
    const StartUpPlaces &m_places;
    LoginThrottle &m_throttle;
    PosLog &m_log;
    QString m_programFolder;
    // A widget held by value, so this object can be built only after the QApplication.
    TfrmSplash m_splash;
};

} // namespace tvx::pos
