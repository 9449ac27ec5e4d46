#pragma once

#include "backoffice/frontdesk/forms/TfrmDeskRecordEdit.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tvx::frontdesk {

// "Cashier edit": a cashier of a shop with the rights at the desk. The password box starts
// empty: a typed password replaces the stored one, an empty box keeps it.
class TfrmCashierEdit : public TfrmDeskRecordEdit {
    Q_OBJECT

public:
    explicit TfrmCashierEdit(QWidget *parent = nullptr);

    QCheckBox *rightBox(int rightId) const { return m_rights.value(rightId); }
    QLineEdit *passwordBox() const { return m_password; }

protected:
    bool CheckRecord() override;
    Status SaveInTransaction(db::Connection &connection, db::DataSet &record) override;
    void RecordOpened() override;
    void NextRecordStarted() override;

private:
    void tickAll(bool ticked);
    void loadShops();
    void addShop();

    QComboBox *m_shop;
    QLineEdit *m_password;
    QMap<int, QCheckBox *> m_rights;
};

} // namespace tvx::frontdesk
