#pragma once

#include <QDialog>

class QLineEdit;

namespace tvx::pos {

class PosConnections;

// "Change password": the logged-in cashier's own, with right 5, in linked-net mode. Without
// the right the cashier is told so and the dialog closes as it opens.
class TfrmChangePasswor : public QDialog {
    Q_OBJECT

public:
    TfrmChangePasswor(PosConnections &stores, QString cashierNo, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void save();

    PosConnections &m_stores;
    QString m_cashierNo;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_confirm;
};

} // namespace tvx::pos
