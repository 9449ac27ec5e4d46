#pragma once

#include <QDialog>

class QLineEdit;

namespace tvx::db {
class Connection;
}

namespace tvx::pos {

// A system administrator of the central book confirms destructive work on the terminal with
// his name and password. confirmed() is true once he has.
class TfrmPosAdminConfirm : public QDialog {
    Q_OBJECT

public:
    explicit TfrmPosAdminConfirm(db::Connection &central, QWidget *parent = nullptr);

    bool confirmed() const { return m_confirmed; }

private:
    void check();

    db::Connection &m_central;
    QLineEdit *m_userName;
    QLineEdit *m_password;
    bool m_confirmed = false;
};

} // namespace tvx::pos
