/*
 * Turns the flat item list of the menu model into nested menus and routes each triggered item to
 * its command. The constructor makes one action per item and stores it by name, and
 * applyVersionPrc() later uses those names to show or hide actions. A triggered action ends in
 * run(), which opens a module window, calls a support routine, or hands the command to the main
 * window through MainMenuCommands.
 */
#include "backoffice/frame/forms/main/menu/MainMenuBar.h"

#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/main/menu/MainMenuCommands.h"
#include "backoffice/frame/forms/main/menu/MdiWindowActions.h"
#include "backoffice/frame/forms/main/menu/SupportCommands.h"
#include "backoffice/frame/routines/desk/MenuVisibility.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include <vector>

namespace tvx::frame {

namespace {

// Single is also the result for a value outside the enumeration, as the return stands after the
// switch.
OpenMode openModeOf(WindowOpening opening)
{
    switch (opening) {
    case WindowOpening::Modal:
        return OpenMode::Modal;
    case WindowOpening::NewEachTime:
        return OpenMode::NewEachTime;
    case WindowOpening::Single:
        break;
    }
    return OpenMode::Single;
}

} // namespace

MainMenuBar::MainMenuBar(MainMenuCommands &commands, QWidget *parent) : QMenuBar(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("suiMainMenu1"));
    const std::vector<MenuItem> &items = m_menu.items();
    // Runs parallel to the items: slot i holds the menu made for item i and stays null for an
    // ordinary item.
    std::vector<QMenu *> menus(items.size(), nullptr);
    for (int i = 0; i < int(items.size()); ++i) {
        const MenuItem &item = items[i];
        // A parent is an index into the same list and has to come before its children. With parent
        // 0 the item goes into menus[0]; a negative parent puts it on the bar itself. A parent
        // whose slot is still null would put it on the bar too.
        QMenu *parentMenu = item.parent < 0 ? nullptr : menus[item.parent];
        QAction *action = nullptr;
        if (item.action == MenuAction::SubMenu) {
            QMenu *menu = parentMenu ? parentMenu->addMenu(item.caption) : addMenu(item.caption);
            menu->setObjectName(item.name);
            menus[i] = menu;
            action = menu->menuAction();
        } else {
            action = parentMenu ? parentMenu->addAction(item.caption) : addAction(item.caption);
            // Captures the index and looks the item up when triggered, so the connection holds no
            // reference to the loop's item.
            connect(action, &QAction::triggered, this, [this, i] { run(m_menu.items()[i]); });
        }
        action->setObjectName(item.name);
        action->setVisible(item.visibleAtDesign);
        m_actions.insert(item.name, action);
    }
}

QAction *MainMenuBar::item(const QString &name) const { return m_actions.value(name); }

void MainMenuBar::applyVersionPrc(const LoginContext &login)
{
    const MenuVisibility visible = VersionPrc(m_menu, login);
    // Names without an action are skipped, and an action the result does not name keeps its
    // present visibility.
    for (auto it = visible.begin(); it != visible.end(); ++it)
        if (QAction *action = m_actions.value(it.key()))
            action->setVisible(it.value());
}

void MainMenuBar::run(const MenuItem &item)
{
    switch (item.action) {
    case MenuAction::SubMenu:
        return;
    case MenuAction::OpenWindow:
        OpenModuleWindow(item.windowClass, openModeOf(item.opening), m_commands.moduleArea(), m_commands.moduleOwner());
        return;
    case MenuAction::Calculator:
        StartCalculator();
        return;
    case MenuAction::HelpFile:
        OpenHelpFile();
        return;
    case MenuAction::SupportChat:
        OpenSupportChat();
        return;
    case MenuAction::RemoteAssistance:
        OfferRemoteAssistance();
        return;
    case MenuAction::ChangeOperator:
        m_commands.changeOperator();
        return;
    case MenuAction::ChangeAccountBook:
        m_commands.changeAccountBook();
        return;
    case MenuAction::ExitSystem:
        m_commands.exitSystem();
        return;
    case MenuAction::CombineForms:
        m_commands.combineForms();
        return;
    case MenuAction::CloseWindow:
        if (QMdiArea *area = m_commands.moduleArea())
            RunMdiWindowAction(*area, item.action);
        return;
    case MenuAction::CascadeWindows:
    case MenuAction::TileHorizontally:
    case MenuAction::TileVertically:
    case MenuAction::MinimizeAll:
    case MenuAction::ArrangeIcons:
        if (QMdiArea *area = m_commands.moduleArea()) {
            // The split has to come first, because RunMdiWindowAction() arranges nothing while the
            // area is tabbed. Closing a window works in both views and so does not split.
            if (area->viewMode() == QMdiArea::TabbedView)
                m_commands.splitForms();
            RunMdiWindowAction(*area, item.action);
        }
        return;
    }
}

} // namespace tvx::frame
