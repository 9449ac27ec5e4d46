#pragma once

#include <QString>

#include <vector>

namespace tvx::frame {

// What choosing a menu item does.
enum class MenuAction {
    SubMenu,            // only opens the item's sub-menu
    OpenWindow,         // opens the window class `windowClass` the way `opening` says
    Calculator,
    HelpFile,
    SupportChat,
    RemoteAssistance,
    ChangeOperator,
    ChangeAccountBook,
    ExitSystem,
    CloseWindow,        // the Window menu's commands on the child windows
    CascadeWindows,
    TileHorizontally,
    TileVertically,
    MinimizeAll,
    ArrangeIcons,
    CombineForms,
};

// How a menu item opens its window class.
enum class WindowOpening {
    Single,        // an open window of the class is brought to the front instead
    Modal,         // a dialog that lives for its modal run
    NewEachTime,   // another window on every choice
};

struct MenuItem {
    // The item's identity: the navigation pages run items by this name.
    QString name;
    // "&" marks the access key, "&&" is a literal ampersand.
    QString caption;
    // Items hidden at design stay hidden whatever the account book.
    bool visibleAtDesign = true;
    MenuAction action = MenuAction::SubMenu;
    QString windowClass;   // the registered class name, e.g. "TfrmBuyOrder"
    WindowOpening opening = WindowOpening::Single;
    int parent = -1;       // index of the sub-menu holding the item; -1 on the menu bar
};

// The main menu of the back office as data, in menu order: every sub-menu is followed by
// its items. Holds no windows, so the rules on it and the navigation pages can use it alone.
class MainMenuModel {
public:
    MainMenuModel();

    const std::vector<MenuItem> &items() const { return m_items; }
    // Index of the item with this name (exact spelling), -1 when there is none.
    int indexOf(const QString &name) const;
    // The items of a sub-menu in their order; parent -1 gives the menu bar's menus.
    std::vector<int> children(int parent) const;

private:
    std::vector<MenuItem> m_items;
};

} // namespace tvx::frame
