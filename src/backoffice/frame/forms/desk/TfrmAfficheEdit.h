#pragma once

#include "backoffice/frame/forms/data/TfrmRootSet.h"

class QLineEdit;
class QPlainTextEdit;

namespace tvx::frame {

// "Bulletin Board edit": the subject and text of a notice. A new notice takes the server's
// date and time and the publishing operator; a changed one keeps both.
class TfrmAfficheEdit : public TfrmRootSet {
    Q_OBJECT

public:
    explicit TfrmAfficheEdit(QWidget *parent = nullptr);

    QLineEdit *edtSubject() const { return m_subject; }
    QPlainTextEdit *memContent() const { return m_content; }

    // A failed write leaves the operator in the subject.
    RecordSaveResult SaveRecord() override;

protected:
    bool CheckRecord() override;

private:
    QLineEdit *m_subject;
    QPlainTextEdit *m_content;
};

} // namespace tvx::frame
