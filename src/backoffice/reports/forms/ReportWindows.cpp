#include "backoffice/reports/forms/ReportWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/reports/forms/MemberWindow.h"
#include "backoffice/reports/forms/TfrmRootReport.h"
#include "backoffice/reports/rules/QueryMembers.h"

namespace tvx::reports {

void registerReportWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    for (const QueryMember &member : QueryMembers()) {
        // A row whose names would not pass as SQL opens nothing; the catalogue test names it.
        if (!CheckQueryMember(member))
            continue;
        registry.add(member.className, [member](QWidget *owner) { return CreateMemberWindow(member, owner); });
    }
}

} // namespace tvx::reports
