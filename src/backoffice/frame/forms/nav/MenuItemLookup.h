#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

class QAction;

namespace tvx::frame {

class MainMenuBar;

// The main-menu items that tiles and tree nodes stand for, found by name with letter case
// ignored. The menu alone decides what they show and what they run.
class MenuItemLookup {
public:
    explicit MenuItemLookup(const MainMenuBar *menu);

    // The item named `name` in any letter case; null when the menu has none.
    QAction *find(const QString &name) const;
    // Runs the item; nothing happens for a name the menu does not have.
    void run(const QString &name) const;

private:
    QPointer<const MainMenuBar> m_menu;
    QHash<QString, QString> m_namesByFolded;
};

// A menu caption as a tile or a tree shows it: without its access-key marks.
QString DisplayCaption(const QString &menuCaption);

} // namespace tvx::frame
