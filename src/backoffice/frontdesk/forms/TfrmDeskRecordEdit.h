#pragma once

#include "backoffice/frame/forms/data/TfrmRootSet.h"
#include "backoffice/frontdesk/rules/FrontDeskChecks.h"
#include "backoffice/masterdata/forms/parties/FieldGrid.h"

#include <functional>
#include <optional>

namespace tvx::frontdesk {

// The record editor of a front-desk table: inputs laid out by fields(), the table's checks
// run before the save (the first failure is told in a hint box and its field takes the
// focus), and hooks for what an editor sets when a record is opened or the next one started.
class TfrmDeskRecordEdit : public frame::TfrmRootSet {
    Q_OBJECT

public:
    using Check = std::function<std::optional<RecordRefusal>(const db::DataSet &)>;
    TfrmDeskRecordEdit(Check check, QWidget *parent = nullptr);

    bool isAdding() const { return EditFlag() == frame::EditFlagAdd; }
    bool isViewing() const { return EditFlag() == frame::EditFlagView; }

    void IniForm() override;
    void AddData() override;

protected:
    masterdata::FieldGrid &fields() { return m_fields; }
    void setRecordValue(const QString &field, const QVariant &value);
    // Tells the refusal and focuses its field; false when there was one.
    bool passes(const std::optional<RecordRefusal> &refusal);
    void focusField(const QString &field);

    bool CheckRecord() override;
    // The record was opened (adding, changing or viewing).
    virtual void RecordOpened();
    // "Go on adding" started the next new record.
    virtual void NextRecordStarted();

private:
    Check m_check;
    masterdata::FieldGrid m_fields;
};

} // namespace tvx::frontdesk
