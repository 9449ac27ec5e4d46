#include "backoffice/frame/routines/desk/MenuVisibility.h"

#include "backoffice/frame/routines/desk/MainMenuModel.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <vector>

namespace tvx::frame {

MenuVisibility VersionPrc(const MainMenuModel &menu, const LoginContext &login)
{
    const std::vector<MenuItem> &items = menu.items();
    // Items a rule takes away, each with everything below it.
    std::vector<bool> cut(items.size(), false);
    const auto hide = [&](const char *name) {
        const int index = menu.indexOf(QString::fromLatin1(name));
        if (index >= 0)
            cut[index] = true;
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

    MenuVisibility visible;
    for (int i = 0; i < int(items.size()); ++i) {
        // a sub-menu comes before its items, so its own mark is final here
        if (items[i].parent >= 0 && cut[items[i].parent])
            cut[i] = true;
        visible.insert(items[i].name, items[i].visibleAtDesign && !cut[i]);
    }
    return visible;
}

} // namespace tvx::frame
