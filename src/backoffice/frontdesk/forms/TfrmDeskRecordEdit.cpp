/*
 * Shared flow of the desk's record editors. IniForm and AddData let the base form work first and
 * call their hook only if there is a current row, so a hook may write to the record at once.
 * CheckRecord turns the result of the check given at construction into a hint box and a focus
 * move.
 */
#include "backoffice/frontdesk/forms/TfrmDeskRecordEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "shared/routines/MessageBoxes.h"

namespace tvx::frontdesk {

TfrmDeskRecordEdit::TfrmDeskRecordEdit(Check check, QWidget *parent)
    : TfrmRootSet(parent), m_check(std::move(check)), m_fields(pnlBody(), dsBaseInfo())
{
}

void TfrmDeskRecordEdit::IniForm()
{
    TfrmRootSet::IniForm();
    if (dtsBaseInfo().currentRow() >= 0)
        RecordOpened();
}

void TfrmDeskRecordEdit::AddData()
{
    TfrmRootSet::AddData();
    if (isAdding() && dtsBaseInfo().currentRow() >= 0)
        NextRecordStarted();
}

void TfrmDeskRecordEdit::setRecordValue(const QString &field, const QVariant &value)
{
    dtsBaseInfo().setValue(field, value);
}

void TfrmDeskRecordEdit::focusField(const QString &field)
{
    // A field without an input has no editor, and the focus then stays where it is.
    if (QWidget *input = dsBaseInfo().editorOf(field))
        input->setFocus();
}

bool TfrmDeskRecordEdit::passes(const std::optional<RecordRefusal> &refusal)
{
    if (!refusal)
        return true;
    frame::ShowHintBox(refusal->message);
    if (refusal->moveFocus)
        focusField(refusal->field);
    return false;
}

bool TfrmDeskRecordEdit::CheckRecord() { return passes(m_check(dtsBaseInfo())); }

void TfrmDeskRecordEdit::RecordOpened() {}

void TfrmDeskRecordEdit::NextRecordStarted() {}

} // namespace tvx::frontdesk
