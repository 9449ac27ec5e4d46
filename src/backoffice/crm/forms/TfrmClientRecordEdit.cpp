/*
 * Gives the client record editors their common behaviour, steered by the tab description that the
 * kind selects. IniForm fills the registered lists and then starts the base class and refreshes
 * the bound fields. Saving checks required values, stores the record, and then stays open, begins
 * another record or closes.
 */
#include "backoffice/crm/forms/TfrmClientRecordEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/masterdata/forms/parties/FieldGrid.h"
#include "backoffice/masterdata/forms/parties/LookupList.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace tvx::crm {

namespace {

// Fills a lookup list with the rows of a query: a blank item, then one item per row showing
// its second column and carrying its first.
void fillList(QComboBox *list, const QString &sql, const db::Params &params)
{
    list->clear();
    list->addItem(QString(), QVariant(QString()));
    if (!frame::DMFM().hasConnection())
        return;
    const auto rows = frame::DMFM().PADOConnetion1().query(sql, params);
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return;
    }
    for (int row = 0; row < rows->rowCount(); ++row)
        list->addItem(rows->valueAt(row, 1).toString(), rows->valueAt(row, 0));
}

} // namespace

TfrmClientRecordEdit::TfrmClientRecordEdit(ClientRecordKind kind, QWidget *parent)
    : TfrmRootClientSet(parent), m_tab(clientRecordTab(kind)),
      m_fields(std::make_unique<masterdata::FieldGrid>(pnlBody(), dsBaseInfo()))
{
    setWindowTitle(m_tab.caption);
    setModuleCName(m_tab.caption);
    // Offered just for tabs with goOnAdding; suibtSaveClick tests the same flag again before
    // continuing.
    suichkContinue()->setVisible(m_tab.goOnAdding);
}

TfrmClientRecordEdit::~TfrmClientRecordEdit() = default;

// Only notes the list. fillLists does the filling from IniForm, so a list must be added before
// that.
void TfrmClientRecordEdit::addCodeList(QComboBox *list, const QString &table, const QString &key, const QString &name)
{
    m_codeLists.append({list, table, key, name});
}

void TfrmClientRecordEdit::IniForm()
{
    // The items come first, because a combo box can select a stored key only if an item for it
    // exists.
    fillLists();
    TfrmRootClientSet::IniForm();
    dsBaseInfo().refresh();
}

void TfrmClientRecordEdit::fillLists()
{
    for (QComboBox *list : m_operatorLists)
        fillList(list, QStringLiteral("SELECT UserNo, UserName FROM JBUser WHERE COALESCE(StopFlag, 0) = 0 ORDER BY UserName"), {});
    // Contacts are limited to ClientNo(), so the client must be set before IniForm runs.
    for (QComboBox *list : m_contactLists)
        fillList(list, QStringLiteral("SELECT LinkManNo, LinkManName FROM KHContactMan WHERE ClientNo = :c ORDER BY LinkManCode"),
                 {{QStringLiteral("c"), ClientNo()}});
    for (const CodeList &c : m_codeLists)
        masterdata::FillLookupList(*c.list, c.table, c.key, c.name);
}

void TfrmClientRecordEdit::focusField(const QString &field)
{
    if (QWidget *editor = dsBaseInfo().editorOf(field))
        editor->setFocus();
}

void TfrmClientRecordEdit::suibtSaveClick()
{
    db::DataSet &record = dtsBaseInfo();
    if (!suibtSave()->isEnabled() || record.currentRow() < 0)
        return;
    // Stops at the first missing value, before anything is written, and takes the user to its
    // field.
    if (const RequiredValue *missing = FirstMissingValue(m_tab, record)) {
        frame::ShowHintBox(missing->hint);
        focusField(missing->field);
        return;
    }
    TakeClientNo();
    BeforeSave();
    const frame::RecordSaveResult saved = SaveRecord();
    if (!saved.ok()) {
        frame::ShowErrorBox(SaveFailed());
        focusField(m_tab.focusField);
        // Puts the record back into editing, so the user can correct it and save again.
        record.edit();
        return;
    }
    frame::ShowHintBox(QStringLiteral("Saving the data has succeeded!"));
    if (StaysOpen())
        return;
    if (m_tab.goOnAdding && suichkContinue()->isChecked()) {
        // The window stays open on a new record, which needs its own TakeClientNo call, and the
        // cursor returns to the first field.
        AddData();
        TakeClientNo();
        if (!dsBaseInfo().editors().isEmpty())
            dsBaseInfo().editors().constFirst()->setFocus();
        return;
    }
    accept();
}

} // namespace tvx::crm
