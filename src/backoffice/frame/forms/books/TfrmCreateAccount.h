#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/Server.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

class BookOptionsPage;
struct AccountBook;

// "Account-book parameter ": a new account book made from the template (or, while the data
// processing runs, from the copy of the chosen book) and registered, or the options of the
// open book. The caller chooses the page. AccountName and DBName are empty until a book has
// been made in this showing.
class TfrmCreateAccount : public TfrmRootDialog {
    Q_OBJECT

public:
    enum Page { tsNewAccount = 0, tsAccountOptions = 1 };

    explicit TfrmCreateAccount(Page page = tsAccountOptions, QWidget *parent = nullptr);
    ~TfrmCreateAccount() override;

    // The catalog that holds the registry of account books.
    void setRegistryCatalog(const QString &catalog) { m_registryCatalog = catalog; }

    const QString &AccountName() const { return m_accountName; }
    const QString &DBName() const { return m_dbName; }

    // The checks of a new book's names, with their messages; the focus goes to the refused name.
    bool CheckAccount(const QString &accountName, const QString &dbName);

    // The options page shows the open book; only the system administrator changes it.
    void IniForm() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildNewAccountPage();
    void next();
    void ok();
    void posFlagClicked(bool checked);
    void showOptions(const AccountBook &book);
    void refuse(const QString &text);
    db::Connection *registry();

    QString m_registryCatalog = db::registryCatalog;
    std::unique_ptr<db::Connection> m_registry;
    QString m_accountName;
    QString m_dbName;

    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_newAccountName = nullptr;
    QLineEdit *m_newDBName = nullptr;
    QRadioButton *m_demoData = nullptr;
    QCheckBox *m_vista = nullptr;
    BookOptionsPage *m_options = nullptr;
};

} // namespace tvx::frame
