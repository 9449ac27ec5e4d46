#pragma once

#include <QStringList>

namespace tvx::frame {
class TfrmRootBaseInfo;
}

namespace tvx::masterdata {

// Gives a list window the "Analysis" button whose pop-up holds copies of main-menu items (by
// item name, "-" for a separator): the same captions, running the main menu's items. An item
// the main menu hides for the open book is hidden here too.
void AddReportMenu(frame::TfrmRootBaseInfo &list, const QStringList &menuItemNames);

} // namespace tvx::masterdata
