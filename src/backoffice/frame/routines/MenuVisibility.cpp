/*
 * Builds a new map from menu item names to visibility, starting from the design settings and then
 * applying the login context's flags. Neither the menu nor the context is changed.
 */
#include "backoffice/frame/routines/MenuVisibility.h"

#include "backoffice/frame/routines/LoginContext.h"
#include "backoffice/frame/routines/MainMenuModel.h"

namespace tvx::frame {

MenuVisibility VersionPrc(const MainMenuModel &menu, const LoginContext &login)
{
    MenuVisibility visible;
    for (const MenuItem &item : menu.items())
        visible.insert(item.name, item.visibleAtDesign);

    // The rules only ever write false, so their order does not matter and an item hidden at design
    // stays hidden.
    const auto hide = [&](const char *name) {
        for (int i : menu.subtree(menu.indexOf(QString::fromLatin1(name))))
            visible[menu.items()[i].name] = false;
    };
    if (!login.USeOA)
        hide("NFZOA");
    // Production, with the material bills of the stock menu, is shown in no book.
    hide("NSC");
    hide("NReportSC");
    hide("NCKTakeMaterial");
    if (login.BirthAlarm) {
        hide("NCGroup");
        hide("NSGroup");
    }
    if (!login.PosFlag) {
        hide("NQT");
        hide("NReportQT");
    }
    return visible;
}

} // namespace tvx::frame
