/*
 * Lays out the brand editor as rows in a grid, each pairing a caption with the record column it
 * edits. Loading, checking and saving are left to the base class, driven by MasterKind::Brand. No
 * own fields are set, so going on to the next brand clears no column.
 */
#include "backoffice/masterdata/forms/parties/TfrmBrandEdit.h"

namespace tvx::masterdata {

TfrmBrandEdit::TfrmBrandEdit(QWidget *parent) : TfrmMasterRecordEdit(MasterKind::Brand, parent)
{
    setWindowTitle(QStringLiteral("Brand edit"));
    FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), QStringLiteral("BrandCode"));
    f.text(QStringLiteral("Name"), QStringLiteral("BrandName"));
    f.text(QStringLiteral("Producing area"), QStringLiteral("ProduceArea"));
    f.text(QStringLiteral("Manufacturer"), QStringLiteral("ProducerName"));
    f.text(QStringLiteral("Legal person"), QStringLiteral("LegName"));
    f.text(QStringLiteral("Telephone"), QStringLiteral("Telephone"));
    f.text(QStringLiteral("Fax"), QStringLiteral("Fax"));
    f.text(QStringLiteral("Email"), QStringLiteral("Email"));
    f.text(QStringLiteral("Web site"), QStringLiteral("Url"));
    f.flag(QStringLiteral("Not Used"), QStringLiteral("StopFlag"));
    f.memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
}

} // namespace tvx::masterdata
