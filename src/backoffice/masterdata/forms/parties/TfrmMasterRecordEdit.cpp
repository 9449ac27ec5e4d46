/*
 * Runs the common life of a master record editor around the base form. IniForm loads the balance
 * baseline and calls RecordOpened; AddData clears the own fields, resets that baseline and calls
 * NextRecordStarted. SaveRecord applies the kind's rules, the balance and BeforeWrite in that
 * order, and only then lets the base write the row. Pickers are kept in one list, so that the
 * button, the Enter key and view mode treat them alike.
 */
#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/masterdata/forms/parties/PickBox.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"
#include "backoffice/masterdata/rules/RecordChecks.h"
#include "backoffice/masterdata/rules/RecordSaving.h"
#include "shared/routines/MessageBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace tvx::masterdata {

TfrmMasterRecordEdit::TfrmMasterRecordEdit(MasterKind kind, QWidget *parent)
    : TfrmRootSet(parent), m_kind(kind), m_fields(pnlBody(), dsBaseInfo())
{
    const MasterTable &table = masterTable(kind);
    setCodeFieldName(table.codeField);
    setNewCodeLength(table.proposedCodeLength);
    setSaveFailedText(table.duplicateCodeMessage);
}

void TfrmMasterRecordEdit::addPicker(PickBox *box, std::function<void()> pick)
{
    m_pickers.append({box, std::move(pick)});
    // The lambda holds its own copy, because a reference into the list could dangle once a later
    // append moves its storage.
    const Picker picker = m_pickers.last();
    connect(box, &PickBox::pickRequested, this, [this, picker] { runPicker(picker); });
}

void TfrmMasterRecordEdit::runPicker(const Picker &picker)
{
    // The check sits here so that it covers both the button and Enter, which reaches the picker
    // without going through the disabled button.
    if (EditFlag() == frame::EditFlagView || dtsBaseInfo().currentRow() < 0)
        return;
    picker.pick();
}

void TfrmMasterRecordEdit::setRecordValue(const QString &field, const QVariant &value)
{
    dtsBaseInfo().setValue(field, value);
}

void TfrmMasterRecordEdit::pickEmployee(const QString &where)
{
    db::DataSet employee;
    // There are three outcomes: an error is shown, false means that nobody was chosen, and true
    // means that the data set holds the employee. Only the last one changes the record.
    const Result<bool> chosen = SelectEmployee(QStringLiteral("EmployeeName"), QString(), where, employee, this);
    if (!chosen) {
        frame::ShowErrorBox(chosen.error());
        return;
    }
    if (!*chosen)
        return;
    setRecordValue(QStringLiteral("EmployeeNo"), employee.value(QStringLiteral("EmployeeNo")));
    setRecordValue(QStringLiteral("EmployeeName"), employee.value(QStringLiteral("EmployeeName")));
}

void TfrmMasterRecordEdit::IniForm()
{
    TfrmRootSet::IniForm();
    const bool editable = EditFlag() != frame::EditFlagView;
    // The buttons are set even when there is no current row, while everything after the row test
    // needs one.
    for (const Picker &p : m_pickers)
        p.box->button()->setEnabled(editable);
    if (dtsBaseInfo().currentRow() < 0)
        return;
    // The balance and the initial amount as loaded; a new record has neither.
    if (m_balance && isAdding())
        m_balance->recordAdded();
    else if (m_balance)
        m_balance->recordLoaded(dtsBaseInfo());
    RecordOpened();
}

void TfrmMasterRecordEdit::RecordOpened() {}

void TfrmMasterRecordEdit::NextRecordStarted() {}

Status TfrmMasterRecordEdit::BeforeWrite(db::DataSet &) { return {}; }

bool TfrmMasterRecordEdit::CheckRecord()
{
    // The qualifier is needed, as the plain name would find this method itself and not the rule
    // function.
    const std::optional<RecordRefusal> refusal = masterdata::CheckRecord(m_kind, dtsBaseInfo());
    if (!refusal)
        return true;
    frame::ShowHintBox(refusal->message);
    if (refusal->moveFocus)
        if (QWidget *input = dsBaseInfo().editorOf(refusal->field))
            input->setFocus();
    return false;
}

frame::RecordSaveResult TfrmMasterRecordEdit::SaveRecord()
{
    db::DataSet &record = dtsBaseInfo();
    // Each step runs only if the one before it succeeded, so BeforeWrite sees the record after the
    // kind's rules and the balance have been applied.
    Status prepared = PrepareRecordForSave(m_kind, record, isAdding());
    if (prepared && m_balance)
        prepared = m_balance->apply(record);
    if (prepared)
        prepared = BeforeWrite(record);
    // A failure in any of the three steps is reported as a database failure with its own error,
    // and the base save is not called.
    if (!prepared) {
        frame::RecordSaveResult failed;
        failed.failure = frame::RecordSaveFailure::Database;
        failed.error = prepared.error();
        return failed;
    }
    const frame::RecordSaveResult result = TfrmRootSet::SaveRecord();
    // What was written is now the record as loaded: another save of it starts from there.
    if (result.ok() && m_balance)
        m_balance->recordLoaded(record);
    return result;
}

void TfrmMasterRecordEdit::AddData()
{
    TfrmRootSet::AddData();
    // The base may not have started a new record, and then the columns on screen must not be
    // cleared.
    if (!isAdding() || dtsBaseInfo().currentRow() < 0)
        return;
    for (const QString &field : m_ownFields)
        if (dtsBaseInfo().hasField(field))
            setRecordValue(field, QVariant());
    // Without this the balance would still measure the new record against the one saved before it.
    if (m_balance)
        m_balance->recordAdded();
    NextRecordStarted();
}

bool TfrmMasterRecordEdit::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focus) {
        for (const Picker &p : m_pickers) {
            if (p.box->edit() == focus) {
                runPicker(p);
                // Returning true marks the key as handled even when runPicker did nothing in view
                // mode, so the base does not act on Enter in a picker box.
                return true;
            }
        }
    }
    return TfrmRootSet::FormKeyDown(event, focus);
}

} // namespace tvx::masterdata
