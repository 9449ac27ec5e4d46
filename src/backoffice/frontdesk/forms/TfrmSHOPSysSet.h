#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/DataSet.h"

class QComboBox;

namespace tvx::frame {
class RecordBinding;
}

namespace tvx::frontdesk {

// "Front-Gathering setting": the options every cash desk applies to receipts, points, returns
// and vouchers, kept in the one row of QTSysSet.
class TfrmSHOPSysSet : public frame::TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmSHOPSysSet(QWidget *parent = nullptr);
    ~TfrmSHOPSysSet() override;

    void IniForm() override;
    void Save();

    db::DataSet &options() { return m_options; }

private:
    db::DataSet m_options;
    frame::RecordBinding *m_binding;
    QComboBox *m_content;
};

} // namespace tvx::frontdesk
