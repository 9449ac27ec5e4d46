/*
 * Opens a list in two steps: the base opening under a condition that matches no row, then the real
 * rows under the joined condition.
 */
#include "backoffice/frame/forms/desk/ListOpening.h"

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

namespace tvx::frame {

void IniListWithCondition(TfrmRootBaseInfo &list, const SqlCondition &fixed)
{
    // Taken before the early returns, so a hand-over is used up even when the list fails to open.
    const DrillDown drillDown = context().takeDrillDown();
    // The base opening reads no rows, so none that the condition excludes are ever loaded.
    const QString base = list.BWhere();
    list.setBWhere(QStringLiteral("1=2"));
    // The qualified call avoids virtual dispatch, which would re-enter the override that called
    // this function.
    list.TfrmRootBaseInfo::IniForm();
    list.setBWhere(base);
    if (list.BSQL().isEmpty())
        return;
    const Result<SqlCondition> condition = JoinConditions({fixed, drillDown.where});
    if (!condition) {
        ShowErrorBox(condition.error());
        return;
    }
    if (list.OpenList(*condition))
        list.dtsBaseData().first();
}

} // namespace tvx::frame
