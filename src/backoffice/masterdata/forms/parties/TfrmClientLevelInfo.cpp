/*
 * Sets up the client level list from its query, table and key column, with an edit form owned by
 * the window. The form and the delete handling use the same MasterKind, so both follow the same
 * kind of record.
 */
#include "backoffice/masterdata/forms/parties/TfrmClientLevelInfo.h"

#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"
#include "backoffice/masterdata/forms/parties/TfrmClientLevelEdit.h"

namespace tvx::masterdata {

TfrmClientLevelInfo::TfrmClientLevelInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("客户级别资料"));
    setMDataSQL(QStringLiteral("SQLClientLevel"));
    setMTableName(QStringLiteral("JBClientLevel"));
    setBTableKey(QStringLiteral("ClientLevelNo"));
    setRootSetForm(new TfrmClientLevelEdit(this));
    UseMasterRowDelete(*this, MasterKind::ClientLevel);
}

} // namespace tvx::masterdata
