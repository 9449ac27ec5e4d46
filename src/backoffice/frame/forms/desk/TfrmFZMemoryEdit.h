#pragma once

#include "backoffice/frame/forms/data/TfrmRootSet.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;

namespace tvx::frame {

// "Personal Memorandum edit": when the memo was entered and when it is due (a date and a
// time each), its text and whether it is done. A new memo belongs to the logged-in
// operator and is entered at the server's time.
class TfrmFZMemoryEdit : public TfrmRootSet {
    Q_OBJECT

public:
    explicit TfrmFZMemoryEdit(QWidget *parent = nullptr);

    void IniForm() override;

    QDateEdit *dtInputDate() const { return m_inputDate; }
    QTimeEdit *dtInputTime() const { return m_inputTime; }
    QLineEdit *dtExcuteDate() const { return m_executeDate; }
    QLineEdit *dtExcuteTime() const { return m_executeTime; }
    QPlainTextEdit *memContent() const { return m_content; }
    QCheckBox *chkFinished() const { return m_finished; }

    // A failed write leaves the operator in the memo text.
    RecordSaveResult SaveRecord() override;

protected:
    // The execution date must read as a date; its time may stay empty (midnight).
    bool CheckRecord() override;

private:
    QDateEdit *m_inputDate;
    QTimeEdit *m_inputTime;
    QLineEdit *m_executeDate;
    QLineEdit *m_executeTime;
    QPlainTextEdit *m_content;
    QCheckBox *m_finished;
};

} // namespace tvx::frame
