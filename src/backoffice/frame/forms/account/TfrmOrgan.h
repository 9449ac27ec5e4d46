#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/Server.h"

#include <QString>

class QLineEdit;
class QSpinBox;

namespace tvx::frame {

struct OrganRecord;

// "Company Info": the organisation record of the open book, its four-digit code (fixed once
// the book holds data that carries it) and the barcode cut lengths. OK writes the record and
// the code into the book's registry row; F2 shows or hides the main menu's development
// items for the system administrator.
class TfrmOrgan : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmOrgan(QWidget *parent = nullptr);

    // The catalog that holds the registry of account books.
    void setRegistryCatalog(const QString &catalog) { m_registryCatalog = catalog; }

    void IniForm() override;

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    OrganRecord record() const;
    void save();
    void toggleDevelopmentMenu();

    QString m_registryCatalog = db::registryCatalog;
    QString m_storedOrganNo;
    QLineEdit *m_organNo = nullptr;
    QLineEdit *m_organCode = nullptr;
    QLineEdit *m_organName = nullptr;
    QLineEdit *m_telePhone = nullptr;
    QLineEdit *m_fax = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_url = nullptr;
    QLineEdit *m_memo = nullptr;
    QLineEdit *m_legMan = nullptr;
    QSpinBox *m_firstLen = nullptr;
    QSpinBox *m_lastLen = nullptr;
};

} // namespace tvx::frame
