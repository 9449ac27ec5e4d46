#pragma once

#include <QHash>
#include <QString>

namespace tvx::frame {

class MainMenuModel;
struct LoginContext;

// Whether each menu item (by name) is shown.
using MenuVisibility = QHash<QString, bool>;

// The items the open account book uses: office messages only with USeOA, the POS menu and
// its sales summaries only in the POS book (PosFlag), colour and size groups only while
// groups are tables of their own (BirthAlarm off), production never. An item below a hidden
// sub-menu is hidden as well, since the navigation pages show items, not sub-menus. Starts
// from each item's design visibility, so running it again for another book shows what the
// new book uses.
MenuVisibility VersionPrc(const MainMenuModel &menu, const LoginContext &login);

} // namespace tvx::frame
