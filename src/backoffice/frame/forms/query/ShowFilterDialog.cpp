/*
 * Reads the query fields of the window's module, runs the condition dialog on them and passes back
 * the condition and its explanation. The dialog edits `conditions` directly, so the rows live on
 * in the caller's data set, whereas the two results are filled only after OK.
 */
#include "backoffice/frame/forms/query/ShowFilterDialog.h"

#include "backoffice/frame/forms/base/TfrmRoot.h"
#include "backoffice/frame/forms/query/TfrmFilterCondition.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "platform/db/Connection.h"

namespace tvx::frame {

bool ShowFilterDialog(TfrmRoot &window, db::DataSet &conditions, SqlCondition &where, QString &explain)
{
    where = {};
    // Both results are emptied before the first return, so no path leaves values from an earlier
    // call.
    explain.clear();
    if (!DMFM().hasConnection())
        return false;
    db::Connection &connection = DMFM().PADOConnetion1();
    Result<db::DataSet> fields =
        connection.query(QStringLiteral("SELECT * FROM XTFCondition WHERE ModuleNo = :ModuleNo ORDER BY FieldsName"),
                         {{QStringLiteral("ModuleNo"), window.ModuleNo()}});
    if (!fields)
        return false;
    // No columns means that the rows were never opened; a set that has columns is left alone, with
    // the conditions already in it.
    if (conditions.fieldCount() == 0) {
        Result<db::DataSet> empty = OpenConditionRows(connection);
        if (!empty)
            return false;
        conditions = std::move(*empty);
    }

    // The dialog refers to `fields` and `conditions` without copying them, so both must exist for
    // as long as it does.
    TfrmFilterCondition dialog(*fields, conditions, connection.dialect(), &window);
    dialog.exec();
    if (dialog.IsOK()) {
        where = dialog.FilterString();
        explain = dialog.FilterExplain();
    }
    return true;
}

} // namespace tvx::frame
