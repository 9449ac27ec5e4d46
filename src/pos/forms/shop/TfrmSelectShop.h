#pragma once

#include <QDialog>

class QComboBox;

namespace tvx::db {
class Connection;
}

namespace tvx::pos {

// "Choose Shop": binds the terminal to one of the shops no terminal has taken, after the
// cashier confirmed the shop and its warehouse. blnSelect() is true once bound.
class TfrmSelectShop : public QDialog {
    Q_OBJECT

public:
    TfrmSelectShop(db::Connection &central, QString iniFile, QWidget *parent = nullptr);

    bool blnSelect() const { return m_selected; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The free shops again; false when they could not be read (told).
    bool loadFreeShops();
    void choose();

    db::Connection &m_central;
    QString m_iniFile;
    QComboBox *m_shops;
    bool m_selected = false;
};

} // namespace tvx::pos
