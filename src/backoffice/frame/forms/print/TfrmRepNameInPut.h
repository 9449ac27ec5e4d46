#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QLineEdit;

namespace tvx::frame {

// Asks the name of a new print template: trimmed, and not empty.
class TfrmRepNameInPut : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmRepNameInPut(QWidget *parent = nullptr);

    // The answer; empty after Cancel.
    const QString &ReptName() const { return m_name; }
    QLineEdit *edtName() const { return m_edit; }

private:
    void ok();
    void cancel();

    QString m_name;
    QLineEdit *m_edit;
};

} // namespace tvx::frame
