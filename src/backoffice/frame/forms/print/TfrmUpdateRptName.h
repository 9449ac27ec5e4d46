#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QLineEdit;

namespace tvx::frame {

// Asks another name for a print template, taken as typed.
class TfrmUpdateRptName : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmUpdateRptName(QWidget *parent = nullptr);

    // The answer; empty after Cancel.
    const QString &strNewName() const { return m_name; }
    QLineEdit *edtNewName() const { return m_edit; }

    void IniForm() override;

private:
    QString m_name;
    QLineEdit *m_edit;
};

} // namespace tvx::frame
