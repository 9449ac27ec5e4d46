/*
 * Lays out the two inputs of the client level editor; everything else, including checks and
 * saving, comes from the base through MasterKind::ClientLevel.
 */
#include "backoffice/masterdata/forms/parties/TfrmClientLevelEdit.h"

namespace tvx::masterdata {

TfrmClientLevelEdit::TfrmClientLevelEdit(QWidget *parent) : TfrmMasterRecordEdit(MasterKind::ClientLevel, parent)
{
    setWindowTitle(QStringLiteral("Client Level edit"));
    fields().text(QStringLiteral("Level Code"), QStringLiteral("LevelCode"));
    fields().text(QStringLiteral("Level Name"), QStringLiteral("LevelName"));
}

} // namespace tvx::masterdata
