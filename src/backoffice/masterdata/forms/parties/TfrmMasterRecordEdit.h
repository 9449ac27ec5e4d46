#pragma once

#include "backoffice/frame/forms/data/TfrmRootSet.h"
#include "backoffice/masterdata/forms/parties/FieldGrid.h"
#include "backoffice/masterdata/rules/BalanceInvariant.h"
#include "backoffice/masterdata/rules/MasterTable.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace tvx::masterdata {

class PickBox;

// The record editor of one kind of master record: its code is proposed from the kind's
// length when left empty, its checks are the kind's (the first failure is told in a hint box
// and the focus moves to the field), and the kind's save rules are applied before the row is
// written. Subclasses lay out their inputs through fields() and add what their kind does
// besides.
class TfrmMasterRecordEdit : public frame::TfrmRootSet {
    Q_OBJECT

public:
    TfrmMasterRecordEdit(MasterKind kind, QWidget *parent = nullptr);

    MasterKind Kind() const { return m_kind; }
    bool isAdding() const { return EditFlag() == frame::EditFlagAdd; }

    void IniForm() override;
    frame::RecordSaveResult SaveRecord() override;
    // The next record starts as a copy of the one saved, without the columns that belong to
    // one record only (setOwnFields).
    void AddData() override;

protected:
    FieldGrid &fields() { return m_fields; }
    // The box's button and Enter in it run `pick`; in view mode neither does anything.
    void addPicker(PickBox *box, std::function<void()> pick);
    // Columns a new record never copies from the one saved before it (running totals,
    // visibility): they start empty, so the table's defaults apply.
    void setOwnFields(const QStringList &fields) { m_ownFields = fields; }
    // Sets a column of the record, also one shown from a joined table.
    void setRecordValue(const QString &field, const QVariant &value);
    // Puts into the record's salesman or keeper columns (EmployeeNo, EmployeeName) the active
    // employee the operator picks; `where` narrows the employees offered. Nothing changes
    // when none is picked.
    void pickEmployee(const QString &where);
    // The kind's balance moves with its initial amount on every save of the record.
    void setBalance(BalanceInvariant balance) { m_balance = std::move(balance); }

    bool CheckRecord() override;
    // Runs after the kind's save rules and the balance, before the row is written.
    virtual Status BeforeWrite(db::DataSet &record);
    // The record was opened for adding, changing or viewing.
    virtual void RecordOpened();
    // "Go on adding" started the next new record.
    virtual void NextRecordStarted();
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    struct Picker {
        PickBox *box;
        std::function<void()> pick;
    };
    void runPicker(const Picker &picker);

    MasterKind m_kind;
    FieldGrid m_fields;
    QList<Picker> m_pickers;
    QStringList m_ownFields;
    std::optional<BalanceInvariant> m_balance;
};

} // namespace tvx::masterdata
