/*
 * Edits one entry of a code table chosen by its index. The constructor binds the table's fields to
 * the base record, and the save handler checks the required values, calls TakeClientNo and then
 * SaveRecord, and reports the outcome without closing the form.
 */
#include "backoffice/crm/forms/TfrmCodeEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/masterdata/forms/parties/FieldGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tvx::crm {

TfrmCodeEdit::TfrmCodeEdit(int kind, const QString &caption, const QString &codeHint, const QString &nameHint,
                           QWidget *parent)
    : TfrmRootClientSet(parent), m_table(codeTables().at(kind)), m_codeHint(codeHint), m_nameHint(nameHint)
{
    setWindowTitle(caption);
    masterdata::FieldGrid fields(pnlBody(), dsBaseInfo());
    // A table with an empty code field gets no Code editor; the save skips that check for the same
    // reason.
    if (!m_table.codeField.isEmpty())
        fields.text(QStringLiteral("Code"), m_table.codeField);
    fields.text(QStringLiteral("Name"), m_table.nameField);
    fields.memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
    // Saving keeps the editor open, so going on to add has nothing to do.
    suichkContinue()->hide();
}

void TfrmCodeEdit::suibtSaveClick()
{
    db::DataSet &record = dtsBaseInfo();
    if (record.currentRow() < 0)
        return;
    // Code comes before name, so the first missing value gets the hint and the focus. A value of
    // spaces alone counts as missing.
    for (const auto &[field, hint] : {std::pair{m_table.codeField, m_codeHint}, {m_table.nameField, m_nameHint}}) {
        if (field.isEmpty() || !record.text(field).trimmed().isEmpty())
            continue;
        frame::ShowHintBox(hint);
        if (QWidget *editor = dsBaseInfo().editorOf(field))
            editor->setFocus();
        return;
    }
    TakeClientNo();
    const frame::RecordSaveResult saved = SaveRecord();
    if (!saved.ok()) {
        frame::ShowErrorBox(SaveFailedText());
        const QString focus = m_table.codeField.isEmpty() ? m_table.nameField : m_table.codeField;
        if (QWidget *editor = dsBaseInfo().editorOf(focus))
            editor->setFocus();
        // Puts the record back into editing so that the value can be corrected and saved again.
        record.edit();
        return;
    }
    frame::ShowHintBox(QStringLiteral("Saving the data has succeeded!"));
}

} // namespace tvx::crm
