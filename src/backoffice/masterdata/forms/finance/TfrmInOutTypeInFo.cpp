/*
 * Sets up the list of other stock-in and stock-out types with its query, table, key field and
 * editor.
 */
#include "backoffice/masterdata/forms/finance/TfrmInOutTypeInFo.h"

#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"
#include "backoffice/masterdata/forms/finance/TfrmInOutTypeEdit.h"

namespace tvx::masterdata {

TfrmInOutTypeInFo::TfrmInOutTypeInFo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Other in-and-out warehouse types"));
    setMDataSQL(QStringLiteral("SQLSTInOutType"));
    setBWhere(QStringLiteral("1=1"));
    setMTableName(QStringLiteral("JBSTInOutType"));
    setBTableKey(QStringLiteral("STInOutTypeNo"));
    setRootSetForm(new TfrmInOutTypeEdit(this));
    // Delete takes its key field from this kind, not from setBTableKey, so the query must return
    // that field or a click does nothing.
    UseMasterRowDelete(*this, MasterKind::STInOutType);
}

} // namespace tvx::masterdata
