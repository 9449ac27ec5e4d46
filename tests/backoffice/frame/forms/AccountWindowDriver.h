#pragma once

#include "backoffice/frame/forms/account/TfrmUseAccount.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>


namespace tvx::test {

// Drives the account window as an operator would, from inside its modal run (test::whenModal).
class AccountWindowDriver {
public:
    template <typename T = QPushButton>
    static T *control(QWidget *w, const char *name)
    {
        T *found = w->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    static QStringList listedBooks(frame::TfrmUseAccount *w)
    {
        auto *grid = control<QTableWidget>(w, "grdAccount");
        QStringList names;
        for (int row = 0; row < grid->rowCount(); ++row)
            names << grid->item(row, 1)->text();
        return names;
    }

    // Chooses the book on the list page ("Next").
    static void chooseBook(frame::TfrmUseAccount *w, const QString &accountName)
    {
        const int row = static_cast<int>(listedBooks(w).indexOf(accountName));
        if (row < 0) {
            qWarning("book %s is not listed", qPrintable(accountName));
            return;
        }
        control<QTableWidget>(w, "grdAccount")->setCurrentCell(row, 1);
        QTest::mouseClick(control(w, "btnSelectNext"), Qt::LeftButton);
    }

    // Chooses the operator on the login page, types the password and clicks "Enter".
    static void logIn(frame::TfrmUseAccount *w, const QString &user, const QString &password)
    {
        auto *users = control<QComboBox>(w, "cbxUserName");
        users->setCurrentIndex(users->findText(user));
        auto *edit = control<QLineEdit>(w, "edtPassword");
        edit->clear();
        QTest::keyClicks(edit, password);
        QTest::mouseClick(control(w, "btnEnter"), Qt::LeftButton);
    }

    // The first login of an operator without a password: the new password, twice.
    static void setFirstPassword(frame::TfrmUseAccount *w, const QString &password)
    {
        QTest::keyClicks(control<QLineEdit>(w, "edtNewPassword"), password);
        QTest::keyClicks(control<QLineEdit>(w, "edtConfirmPassword"), password);
        QTest::mouseClick(control(w, "btnNewPasswordOk"), Qt::LeftButton);
    }
};

} // namespace tvx::test
