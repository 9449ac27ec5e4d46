#pragma once

#include "backoffice/frame/forms/account/TfrmUseAccount.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tvx::test {

// Drives the account window as an operator would, from inside its modal run.
class AccountWindowDriver {
public:
    // Runs `drive` once the account window's modal run has started (steps before it may run
    // the event loop); a window still open afterwards is cancelled, so a failed step never
    // leaves the test waiting. `ran` tells whether the window came at all.
    static void whenShown(std::function<void(frame::TfrmUseAccount *)> drive, bool *ran = nullptr)
    {
        if (ran)
            *ran = false;
        auto *poll = new QTimer(qApp);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, drive = std::move(drive), ran] {
            auto *w = qobject_cast<frame::TfrmUseAccount *>(QApplication::activeModalWidget());
            if (!w)
                return;
            poll->deleteLater();
            poll->stop();
            if (!QTest::qWaitForWindowActive(w)) {
                qWarning("the account window did not become active");
                w->reject();
                return;
            }
            if (ran)
                *ran = true;
            drive(w);
            if (w->isVisible())
                w->reject();
        });
        poll->start();
    }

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
