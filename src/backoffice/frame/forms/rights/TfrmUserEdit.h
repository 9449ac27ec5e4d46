#pragma once

#include "backoffice/frame/forms/data/TfrmRootSet.h"

class QLineEdit;

namespace tvx::frame {

// The editor of one operator: code, name, password (typed twice, stored as its hash; left
// empty it stays as it was) and "Not used". Only the system administrator adds operators and
// changes others; anyone else changes only himself.
class TfrmUserEdit : public TfrmRootSet {
    Q_OBJECT

public:
    explicit TfrmUserEdit(QWidget *parent = nullptr);

    void IniForm() override;
    void AddData() override;

protected:
    bool CheckRecord() override;
    Status SaveInTransaction(db::Connection &connection, db::DataSet &record) override;

private:
    QString editedUserNo();

    QLineEdit *m_password;
    QLineEdit *m_confirmPassword;
};

} // namespace tvx::frame
