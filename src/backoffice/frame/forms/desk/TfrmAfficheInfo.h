#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

class QLabel;
class QPlainTextEdit;

namespace tvx::frame {

class TfrmAfficheEdit;

// "Bulletin Board": every operator reads every notice; only its publisher (by operator
// number) and the system administrator change or delete one. Beside the list the selected
// notice is shown in full. Opened from the desktop on one notice, it shows that notice.
class TfrmAfficheInfo : public TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmAfficheInfo(QWidget *parent = nullptr);
    ~TfrmAfficheInfo() override;

    void IniForm() override;
    // "Modify" and "Delete", for the publisher and the administrator only.
    void bEditExecute();
    void bDeleteOrderExecute();

    TfrmAfficheEdit *editor() const { return m_editor; }
    QLabel *lblAfficheDate() const { return m_date; }
    QLabel *lblAfficheMan() const { return m_man; }
    QLabel *lblAfficheSubject() const { return m_subject; }
    QPlainTextEdit *memAfficheContent() const { return m_content; }

private:
    class DetailFollower;

    // True when the operator may change the selected notice; otherwise `refusal` is shown.
    bool mayChange(const QString &refusal);
    void showDetail();

    TfrmAfficheEdit *m_editor;
    QLabel *m_date;
    QLabel *m_man;
    QLabel *m_subject;
    QPlainTextEdit *m_content;
    std::unique_ptr<DetailFollower> m_follower;
};

} // namespace tvx::frame
