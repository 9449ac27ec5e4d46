/*
 * Edits one colour or size group: a name box bound to the group row, and a pair of member lists
 * below it. IniForm lets the base prepare the form and then fills both lists from the database.
 * Save checks the name and calls SaveRecord, while SaveInTransaction writes the chosen members
 * under the group's key. The kind given to the constructor picks the table and field names
 * throughout.
 */
#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeGroupEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/masterdata/forms/colorsize/ColorSizeMemberLists.h"
#include "backoffice/masterdata/rules/ColorSizeGroups.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QPushButton>
#include <QLayout>

namespace tvx::masterdata {

TfrmColorSizeGroupEdit::TfrmColorSizeGroupEdit(ColorSizeKind kind, QWidget *parent)
    : TfrmRootSet(parent), m_kind(kind), m_fields(pnlBody(), dsBaseInfo()), m_lists(new ColorSizeMemberLists(kind, this))
{
    const bool color = kind == ColorSizeKind::Color;
    setWindowTitle(color ? QStringLiteral("Color Group Edit") : QStringLiteral("Size Group"));
    m_fields.text(QStringLiteral("Group Name"), colorSizeTables(kind).groupName);
    layout()->addWidget(m_lists);
    // Groups are added one at a time.
    suichkContinue()->hide();
}

void TfrmColorSizeGroupEdit::IniForm()
{
    TfrmRootSet::IniForm();
    db::DataSet available;
    db::DataSet chosen;
    if (frame::DMFM().hasConnection()) {
        db::Connection &connection = frame::DMFM().PADOConnetion1();
        // A group being added has no members to look up, so an empty number is passed instead of
        // whatever KeyValue() holds.
        const QString groupNo = EditFlag() == frame::EditFlagAdd ? QString() : KeyValue();
        // The last argument tells the two calls apart: false reads what can still be chosen, true
        // what the group already holds.
        if (auto rows = GroupMemberRows(connection, m_kind, groupNo, false))
            available = std::move(*rows);
        if (auto rows = GroupMemberRows(connection, m_kind, groupNo, true))
            chosen = std::move(*rows);
    }
    m_lists->load(available, chosen);
    m_lists->setMovesEnabled(EditFlag() != frame::EditFlagView);
}

Status TfrmColorSizeGroupEdit::SaveInTransaction(db::Connection &connection, db::DataSet &record)
{
    // The group key is read from the record being saved, not from KeyValue(), and a failure to
    // write the members is returned as the failure of this step.
    return SaveGroupMembers(connection, m_kind, record.text(colorSizeTables(m_kind).groupKey), m_lists->chosenNos());
}

void TfrmColorSizeGroupEdit::suibtSaveClick()
{
    if (!suibtSave()->isEnabled() || dtsBaseInfo().currentRow() < 0)
        return;
    const QString nameField = colorSizeTables(m_kind).groupName;
    QWidget *nameBox = dsBaseInfo().editorOf(nameField);
    // Trimming makes a name of blanks count as empty; the text in the record is not changed by
    // this test.
    if (dtsBaseInfo().text(nameField).trimmed().isEmpty()) {
        frame::ShowHintBox(m_kind == ColorSizeKind::Color ? QStringLiteral("The name of the color-group can not be empty! ")
                                                          : QStringLiteral("The group name can not be empty!"));
        if (nameBox)
            nameBox->setFocus();
        return;
    }
    // A failed save leaves the dialog open with the cursor back in the name; only a successful one
    // reaches accept().
    if (!SaveRecord().ok()) {
        frame::ShowErrorBox(QStringLiteral("saving data has failed. The same name exists!"));
        if (nameBox)
            nameBox->setFocus();
        return;
    }
    frame::ShowHintBox(QStringLiteral("Saving the data has succeeded!"));
    accept();
}

} // namespace tvx::masterdata
