#pragma once

#include "pos/rules/login/CashierLogin.h"
#include "shared/routines/HostedServer.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace tvx::pos {

class PosConnections;
class PosLog;

// "Login": the server settings page, which writes [ConnectSet] after a good test, and the
// cashier login of the bound shop. The caller opens one page and reads blnIsConnected() or
// blnIsLogin() afterwards.
class TfrmConnectToServer : public QDialog {
    Q_OBJECT

public:
    explicit TfrmConnectToServer(QWidget *parent = nullptr);

    // The settings page: the server is tested with the hosted directories and data folder given.
    void openServerPage(const QString &iniFile, const frame::HostedServerSettings &hosted, const QString &dataRoot);
    // The login page of the shop; the throttle outlives the dialog, so that closing it does not
    // start the count again.
    void openLoginPage(PosConnections &stores, const PosShop &shop, LoginThrottle &throttle, PosLog &log,
                       const QString &programFolder);

    bool blnIsConnected() const { return m_connected; }
    bool blnIsLogin() const { return m_cashier.has_value(); }
    const std::optional<PosCashier> &cashier() const { return m_cashier; }

private:
    QWidget *serverPage();
    QWidget *loginPage();
    frame::ServerLogin typedLogin(bool trimmed) const;
    void tryConnect();
    void saveConnection();
    void logIn();
    void startKeyboard();

    QStackedWidget *m_pages;
    QLabel *m_conPhoto = nullptr;
    QLineEdit *m_serverName = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_shopName = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_cashierPassword = nullptr;

    QString m_iniFile;
    frame::HostedServerSettings m_hosted;
    QString m_dataRoot;
    PosConnections *m_stores = nullptr;
    QString m_shopNo;
    LoginThrottle *m_throttle = nullptr;
    PosLog *m_log = nullptr;
    QString m_programFolder;
    bool m_connected = false;
    std::optional<PosCashier> m_cashier;
};

} // namespace tvx::pos
