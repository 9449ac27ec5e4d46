#pragma once

#include "backoffice/frame/forms/base/TfrmRootSui.h"
#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/session/LoginOperator.h"
#include "platform/db/Server.h"

#include <QList>
#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// What the account window is shown for.
enum class AccountWindowUse {
    StartUp,         // server settings when needed, the book list, the login
    ChangeBook,      // the book list and the login to the chosen book
    ChangeOperator,  // the login to the open book only
};

// The account window: the server settings when no connection could be made, the list of
// account books, the choice of one (the program's connection moves onto it and its options
// fill the login context) and the operator's login against the book's operators. An
// operator without a password sets one before the login completes.
class TfrmUseAccount : public TfrmRootSui {
    Q_OBJECT

public:
    // The pages; the caller chooses one before showing the window.
    enum Page { tbsConnect = 0, tbsSelectAccount = 1, tbsLogin = 2, tbsNewPassword = 3 };

    // `registryCatalog` is the catalog that holds the registry of account books.
    explicit TfrmUseAccount(AccountWindowUse use = AccountWindowUse::StartUp, QWidget *parent = nullptr,
                            const QString &registryCatalog = db::registryCatalog);
    ~TfrmUseAccount() override;

    void setPage(Page page);
    Page page() const;

    // The server refused the settings: its reason shows on the server page, under the fields,
    // until a connection succeeds.
    void showServerRefusal(const QString &reason);
    // The box telling that the server refused, with its reason under the general message.
    static void ShowNotConnected(const QString &reason);

    // True once an operator logged in.
    bool Loginflag() const { return m_loginFlag; }
    // True once the chosen book's catalog is connected.
    bool SelectAccountFlag() const { return m_selectAccountFlag; }
    // The operator found by the login.
    const QString &strUseNo() const { return m_user.UserNo; }
    const QString &strUseCode() const { return m_user.UserCode; }
    const QString &strUseName() const { return m_user.UserName; }

    // Prepares the page that is shown: the book list or the operators of the book.
    void IniForm() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    QWidget *buildConnectPage();
    QWidget *buildSelectPage();
    QWidget *buildLoginPage();
    QWidget *buildNewPasswordPage();
    void enterPage(Page page);

    // server page
    void tryConnect();
    void connectNext();
    // list page
    void loadBooks();
    void chooseBook();
    void hideSelectedBook();
    void showAllBooks();
    void createAccount();
    // Deleting a book or the data processing on the selected book.
    void workOnSelectedBook(bool (*work)(QWidget *, const QString &, const AccountBook &));
    // login page
    void IniOperator();
    void enter();
    void setFirstPassword();
    void completeLogin();

    db::Connection *registry();
    const AccountBook *selectedBook() const;

    QString m_registryCatalog;
    std::unique_ptr<db::Connection> m_registry;
    QList<AccountBook> m_books;
    bool m_loginFlag = false;
    bool m_selectAccountFlag = false;
    OperatorIdentity m_user;
    OperatorIdentity m_pendingUser;  // found by the login, still without a password

    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_serverName = nullptr;
    QLineEdit *m_adminName = nullptr;
    QLineEdit *m_adminPassword = nullptr;
    QLabel *m_serverRefusal = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_createAccount = nullptr;
    QPushButton *m_deleteAccount = nullptr;
    QPushButton *m_selectNext = nullptr;
    QPushButton *m_dataProcess = nullptr;
    QComboBox *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_loginPrevious = nullptr;
    QPushButton *m_enter = nullptr;
    QLabel *m_newPasswordUser = nullptr;
    QLineEdit *m_newPassword = nullptr;
    QLineEdit *m_confirmPassword = nullptr;
    QPushButton *m_newPasswordOk = nullptr;
};

} // namespace tvx::frame
