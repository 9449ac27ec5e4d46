#pragma once

#include "backoffice/frontdesk/forms/TfrmDeskRecordEdit.h"

class QComboBox;
class QLineEdit;

namespace tvx::frontdesk {

// "Member edit": a member card. The discount is asked for the method "User-define discount"
// only, the balance for a "Saving card" only; the desk keeps the running totals. The password
// box starts empty: a typed password replaces the stored one.
class TfrmCardsInfoEdit : public TfrmDeskRecordEdit {
    Q_OBJECT

public:
    explicit TfrmCardsInfoEdit(QWidget *parent = nullptr);

    QLineEdit *passwordBox() const { return m_password; }

    frame::RecordSaveResult SaveRecord() override;

protected:
    Status SaveInTransaction(db::Connection &connection, db::DataSet &record) override;
    void RecordOpened() override;
    void NextRecordStarted() override;

private:
    void methodChanged();
    void typeChanged();
    void showBoxes();
    void startNewCard();

    QComboBox *m_type;
    QComboBox *m_method;
    QLineEdit *m_discount;
    QWidget *m_amount;
    QLineEdit *m_password;
};

} // namespace tvx::frontdesk
