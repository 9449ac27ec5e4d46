/*
 * Sets up the colour list and the size list on a common base: each constructor supplies the title,
 * query name, table, key field and editor. The two differ in nothing else here, and the actions on
 * a row are left to the base.
 */
#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeInfo.h"

#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeEdit.h"

namespace tvx::masterdata {

TfrmColorInfo::TfrmColorInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Color"));
    setMDataSQL(QStringLiteral("SQLColor"));
    setMTableName(QStringLiteral("JBColor"));
    setBTableKey(QStringLiteral("ColorNo"));
    setRootSetForm(new TfrmColorEdit(this));
}

TfrmSizeInfo::TfrmSizeInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Size"));
    setMDataSQL(QStringLiteral("SQLSize"));
    setMTableName(QStringLiteral("JBSize"));
    setBTableKey(QStringLiteral("SizeNo"));
    setRootSetForm(new TfrmSizeEdit(this));
}

} // namespace tvx::masterdata
