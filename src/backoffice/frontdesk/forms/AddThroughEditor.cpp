/*
 * Runs a caller's editor as a modal dialog to add one record and returns the new key. The base SQL
 * is looked up by its dictionary number first, so a failed lookup shows its error and the editor
 * never opens.
 */
#include "backoffice/frontdesk/forms/AddThroughEditor.h"

#include "backoffice/frame/forms/data/TfrmRootSet.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "shared/routines/MessageBoxes.h"

namespace tvx::frontdesk {

QString AddThroughEditor(frame::TfrmRootSet &editor, const QString &table, const QString &keyField,
                         const QString &dataNo)
{
    if (!frame::DMFM().hasConnection())
        return {};
    const Result<QString> sql = frame::GetModuleSQL(frame::DMFM().PADOConnetion1(), dataNo);
    if (!sql) {
        frame::ShowErrorBox(sql.error());
        return {};
    }
    editor.setTableName(table);
    editor.setTableKey(keyField);
    editor.setBaseSQL(*sql);
    // The editor may still hold values from an earlier use, so key and type are emptied before it
    // opens.
    editor.setKeyValue(QString());
    editor.setTypeNoValue(QString());
    editor.setTypeNameValue(QString());
    editor.setEditFlag(frame::EditFlagAdd);
    editor.exec();
    return editor.RecordSaved() ? editor.KeyValue() : QString();
}

} // namespace tvx::frontdesk
