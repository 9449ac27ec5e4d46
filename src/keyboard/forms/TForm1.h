#pragma once

#include "keyboard/keys/KeyHandler.h"
#include "keyboard/keys/KeyLayout.h"

#include <QHash>
#include <QSettings>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QSystemTrayIcon;

namespace tvx::keyboard {

class XTarget;

// The keyboard's one window. It floats above the others, never takes the focus and sends
// every key to the window the cashier used last.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(XTarget &target, QSettings &settings, QWidget *parent = nullptr);
    ~TForm1() override;

    bool numericLayout() const { return m_numeric; }
    bool navigationHidden() const { return m_navigationHidden; }
    // Shows the window, as the tray, a second start or the point-of-sale program do.
    void showKeyboard();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildKeys();
    void placeAtStart();
    int fullWidth() const;
    void onKey(const KeyDef &key);
    void switchLayout(bool numeric);
    void toggleNavigation();
    void refreshCaptions();
    void showError(const QString &error);
    void buildTray();
    void quit();

    XTarget &m_target;
    QSettings &m_settings;
    KeyHandler m_handler;
    QHash<QString, QWidget *> m_keys;
    QWidget *m_pad = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    bool m_numeric = false;
    bool m_navigationHidden = false;
    bool m_shownOnce = false;
    bool m_quitting = false;
    std::optional<QPoint> m_storedPosition;
};

} // namespace tvx::keyboard
