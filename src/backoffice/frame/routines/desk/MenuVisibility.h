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
// groups are tables of their own (BirthAlarm off), production never. What a rule hides, it
// hides with every item below it, since the navigation pages show items, not sub-menus.
// Items of sub-menus hidden at design keep their own flag: such a sub-menu may be shown
// later (the development menu) and then shows its items. Starts from each item's design
// visibility, so running it again for another book shows what the new book uses.
MenuVisibility VersionPrc(const MainMenuModel &menu, const LoginContext &login);

} // namespace tvx::frame
