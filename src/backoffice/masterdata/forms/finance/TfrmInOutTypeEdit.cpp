/*
 * Edits the name and direction of a type of other stock bills. The radio buttons are not bound to
 * the record: a click writes InOutFlag into it, and RecordOpened sets the buttons from the flag.
 * Saving runs CheckRecord and then SaveRecord, and does not close the editor.
 */
#include "backoffice/masterdata/forms/finance/TfrmInOutTypeEdit.h"

#include "backoffice/masterdata/rules/RecordSaving.h"
#include "shared/routines/MessageBoxes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tvx::masterdata {

namespace {

const QString FlagField = QStringLiteral("InOutFlag");

} // namespace

TfrmInOutTypeEdit::TfrmInOutTypeEdit(QWidget *parent)
    : TfrmMasterRecordEdit(MasterKind::STInOutType, parent), m_inOut(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Other in-and-out warehouse types edit"));
    // Supplies the key for a new record; if no number can be had, the error is passed on instead
    // of a key.
    setNewRecordKey([](db::Connection &connection) -> Result<QVariant> {
        const Result<int> next = NextSTInOutTypeNo(connection);
        return next ? Result<QVariant>(*next) : Result<QVariant>::failure(next.error());
    });
    fields().text(QStringLiteral("Name"), QStringLiteral("Name"))->setMaxLength(50);

    auto *group = new QGroupBox(QStringLiteral("In-and-Out Warehouse Type"), pnlBody());
    group->setObjectName(QStringLiteral("rgpInOutFlag"));
    auto *layout = new QVBoxLayout(group);
    const QStringList items{QStringLiteral("In-Warehouse Type"), QStringLiteral("Out-Warehouse Type")};
    // The index becomes both the button id and the stored flag: the first item saves 0, the second
    // 1. Reordering the texts would reverse the meaning of rows already saved.
    for (int flag = 0; flag < items.size(); ++flag) {
        auto *item = new QRadioButton(items.at(flag), group);
        item->setObjectName(QStringLiteral("rbtInOutFlag%1").arg(flag));
        m_inOut->addButton(item, flag);
        layout->addWidget(item);
    }
    // Row indexes start at 0, so rowCount() is the first row below the existing ones: with two
    // rows the group goes into row 2, across all columns.
    if (auto *grid = qobject_cast<QGridLayout *>(pnlBody()->layout()))
        grid->addWidget(group, grid->rowCount(), 0, 1, grid->columnCount());
    // idClicked comes from clicks and not from setChecked, so RecordOpened can set the buttons
    // without writing to the record.
    connect(m_inOut, &QButtonGroup::idClicked, this, [this](int flag) { setRecordValue(FlagField, flag); });
    // A save keeps the editor on the saved type, so there is no next record to go on with.
    suichkContinue()->hide();
}

void TfrmInOutTypeEdit::IniForm()
{
    TfrmMasterRecordEdit::IniForm();
    // The buttons belong to this form, so it locks them itself for viewing and unlocks them again
    // on the next opening for a change.
    for (QAbstractButton *item : m_inOut->buttons())
        item->setEnabled(EditFlag() != frame::EditFlagView);
}

void TfrmInOutTypeEdit::RecordOpened()
{
    const QVariant flag = dtsBaseInfo().value(FlagField);
    // A null flag and a value without a button, such as 2, both give a null pointer here and leave
    // neither item checked.
    if (QAbstractButton *item = flag.isNull() ? nullptr : m_inOut->button(flag.toInt())) {
        item->setChecked(true);
        return;
    }
    // No type chosen yet: neither item is checked.
    m_inOut->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for this loop and restored after it.
    for (QAbstractButton *item : m_inOut->buttons())
        item->setChecked(false);
    m_inOut->setExclusive(true);
}

void TfrmInOutTypeEdit::suibtSaveClick()
{
    if (!suibtSave()->isEnabled() || dtsBaseInfo().currentRow() < 0 || !CheckRecord())
        return;
    if (!SaveRecord().ok()) {
        frame::ShowErrorBox(SaveFailedText());
        return;
    }
    frame::ShowHintBox(QStringLiteral("Saving the data has succeeded!"));
}

} // namespace tvx::masterdata
