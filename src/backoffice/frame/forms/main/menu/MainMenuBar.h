#pragma once

#include "backoffice/frame/routines/desk/MainMenuModel.h"

#include <QHash>
#include <QMenuBar>

class QAction;

namespace tvx::frame {

class MainMenuCommands;
struct LoginContext;

// The main window's menu bar, built from MainMenuModel. Every item is a QAction whose object
// name is the item's name (a sub-menu's menu action included), so the navigation pages find
// and trigger items with findChild<QAction *>(name). Module windows open through the module
// registry, and a class that is not registered yet shows a hint.
class MainMenuBar : public QMenuBar {
    Q_OBJECT

public:
    // `commands` is the main window, which owns the bar and so outlives it.
    explicit MainMenuBar(MainMenuCommands &commands, QWidget *parent = nullptr);

    const MainMenuModel &model() const { return m_menu; }
    // The action of the item `name`; null for a name the menu does not have.
    QAction *item(const QString &name) const;

    // Shows the items the open account book uses (VersionPrc); run again after every change
    // of book.
    void applyVersionPrc(const LoginContext &login);

private:
    void run(const MenuItem &item);

    MainMenuModel m_menu;
    MainMenuCommands &m_commands;
    QHash<QString, QAction *> m_actions;
};

} // namespace tvx::frame
