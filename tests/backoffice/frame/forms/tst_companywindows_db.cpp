/*
 * Drives the company window and the default selection window with keystrokes and clicks, then
 * checks what they wrote to the account registry, the book, the configuration file and the login
 * context. Each test gets a new server with one book: init() opens a connection, hands it to the
 * data module and selects the book, and cleanup() takes these down again. The windows read the
 * shared data module and login context, so both must be ready before a window is made.
 */
#include "accountdb/Procedures.h"
#include "backoffice/frame/forms/account/AccountWindows.h"
#include "backoffice/frame/forms/account/TfrmOrgan.h"
#include "backoffice/frame/forms/account/TfrmSelectSET.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginBook.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/IniFile.h"
#include "shared/routines/RowWriting.h"

#include "backoffice/frame/forms/AccountWindowDriver.h"
#include "backoffice/frame/routines/AccountTestServer.h"
#include "support/MessageRecorder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using namespace tvx;
using test::AccountWindowDriver;

namespace {

// Types the text key by key, so the field's own input rules apply, as setText() would bypass a
// validator. The field is cleared first because typing inserts at the cursor.
void retype(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

class tst_CompanyWindows : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::MessageRecorder> m_messages;
    std::unique_ptr<test::AccountTestServer> m_server;
    frame::AccountBook m_book;

    db::Connection &book() { return frame::DMFM().PADOConnetion1(); }
    // Asks the registry, not the book, for the company code, so a test can see that a save reached
    // it. A failed query gives an empty string, which then fails the comparison.
    QString registryCode()
    {
        return m_server->registry()
            .scalar(QStringLiteral("SELECT OrgDptNo FROM AccountInfo WHERE AccountNo = :n"),
                    {{QStringLiteral("n"), m_book.AccountNo}})
            .valueOr({})
            .toString();
    }
    // The catalog is set before the window is shown. A window that does not become active only
    // brings a warning here, but the tests that look at the keyboard focus depend on it being
    // active.
    std::unique_ptr<frame::TfrmOrgan> showOrgan()
    {
        auto w = std::make_unique<frame::TfrmOrgan>();
        w->setRegistryCatalog(m_server->registryCatalog());
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the window did not become active");
        return w;
    }
    // Reads a stored default back from the Select section of the same file that the selection
    // window writes to.
    QString select(const char *key)
    {
        return frame::ReadIniValue(frame::ConfigServerIniPath(), QStringLiteral("Select"), QString::fromLatin1(key));
    }

private slots:
    void initTestCase()
    {
        accountdb::registerProcedures();
        frame::RegisterAccountWindows();
    }

    // The administrator is logged in to a new book, as after start-up.
    void init()
    {
        m_messages = std::make_unique<test::MessageRecorder>();
        m_server = std::make_unique<test::AccountTestServer>();
        m_book = m_server->addBook(QStringLiteral("Shop"));
        // The context is shared by the whole program, so it starts empty here; otherwise the
        // operator and defaults of the test before would carry over.
        frame::context() = frame::LoginContext();
        auto connection = std::make_unique<db::Connection>(m_server->registry().params());
        QVERIFY(connection->open());
        // From here on the data module owns the connection, and book() may be used.
        frame::DMFM().setConnection(std::move(connection));
        auto selected = frame::SelectAccountBook(book(), m_server->registry(), m_book, frame::context());
        QVERIFY(selected && *selected);
        frame::context().CurrentUserNo = QStringLiteral("001");
        frame::context().CurrentUserCode = QStringLiteral("system");
        frame::context().CurrentUserName = QStringLiteral("Administrator");
    }

    void cleanup()
    {
        // The connection is taken out and closed before the server it belongs to goes away.
        frame::DMFM().takeConnection();
        m_server.reset();
        m_messages.reset();
    }

    void bothWindowsOpenFromTheMenuByClassName()
    {
        QVERIFY(frame::ModuleRegistry::instance().contains(QStringLiteral("TfrmOrgan")));
        QVERIFY(frame::ModuleRegistry::instance().contains(QStringLiteral("TfrmSelectSET")));
    }

    void companyInfoShowsAndSavesTheRecord()
    {
        auto w = showOrgan();
        QCOMPARE(AccountWindowDriver::control<QLineEdit>(w.get(), "edtOrganNO")->text(), QStringLiteral("001"));
        QCOMPARE(AccountWindowDriver::control<QLineEdit>(w.get(), "edtOrganCode")->text(), QStringLiteral("1111"));
        QCOMPARE(AccountWindowDriver::control<QLineEdit>(w.get(), "edtOrganName")->text(), QStringLiteral("Tovex"));
        // No bill has been entered in this new book, so the code may still be changed.
        QVERIFY(!AccountWindowDriver::control<QLineEdit>(w.get(), "edtOrganCode")->isReadOnly());

        retype(AccountWindowDriver::control<QLineEdit>(w.get(), "edtOrganCode"), QStringLiteral("1500"));
        retype(AccountWindowDriver::control<QLineEdit>(w.get(), "edtOrganName"), QStringLiteral("Tovex Trading"));
        retype(AccountWindowDriver::control<QLineEdit>(w.get(), "edtTelePhone"), QStringLiteral("0755-88"));
        AccountWindowDriver::control<QSpinBox>(w.get(), "spnFirstLen")->setValue(2);
        QTest::mouseClick(AccountWindowDriver::control(w.get(), "btnOK"), Qt::LeftButton);
        QVERIFY2(m_messages->messages.isEmpty(), qPrintable(m_messages->lastText()));
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // One save must reach four places: the registry, the login context in use, the bar code
        // setting and the JBOrgan row of the book. A save that missed the context would leave the
        // running program on the old code.
        QCOMPARE(registryCode(), QStringLiteral("1500"));
        QCOMPARE(frame::context().OrgDptNo, QStringLiteral("1500"));
        QCOMPARE(frame::context().BarCodeFirstLen, 2);
        QCOMPARE(frame::LookupFieldValue(book(), QStringLiteral("JBOrgan"), QStringLiteral("OrganNO"),
                                         QStringLiteral("TelePhone"), QStringLiteral("001"))
                     .valueOr({}),
                 QStringLiteral("0755-88"));
    }

    void companyInfoRefusesBadCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("leading zero") << "0999" << "机构标志第一位数不能为0 ！";
        // One above the highest code allowed, so the row pins the limit itself.
        QTest::newRow("too large") << "2000" << "The Organ Id can not be greater than 1999!";
        QTest::newRow("too short") << "123" << "机构标志应为4位数！";
        // The field drops the letter, so 12a4 arrives as 124 and is refused for its three digits.
        QTest::newRow("letters cannot be typed") << "12a4" << "机构标志应为4位数！";
    }

    void companyInfoRefusesBadCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto w = showOrgan();
        auto *code = AccountWindowDriver::control<QLineEdit>(w.get(), "edtOrganCode");
        retype(code, typed);
        QTest::mouseClick(AccountWindowDriver::control(w.get(), "btnOK"), Qt::LeftButton);
        QCOMPARE(m_messages->lastText(), message);
        QVERIFY(m_messages->messages.last().title.isEmpty());
        // A refusal leaves the window open with the cursor back in the code field, and the
        // registry still has the old code.
        QVERIFY(w->isVisible());
        QCOMPARE(QApplication::focusWidget(), code);
        QCOMPARE(registryCode(), QStringLiteral("1111"));
    }

    void companyInfoKeepsACodeInUse()
    {
        // One bill is enough to lock the code. Its number begins with 1111, the code the book has
        // at this point.
        QVERIFY(book().execute(QStringLiteral("INSERT INTO CKXSCheck (OrderNo) VALUES ('1111XS000001')")));
        auto w = showOrgan();
        QVERIFY(AccountWindowDriver::control<QLineEdit>(w.get(), "edtOrganCode")->isReadOnly());
        // The other fields stay open for changes while the code is locked.
        retype(AccountWindowDriver::control<QLineEdit>(w.get(), "edtAddress"), QStringLiteral("Harbour Road 1"));
        QTest::mouseClick(AccountWindowDriver::control(w.get(), "btnOK"), Qt::LeftButton);
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(frame::LookupFieldValue(book(), QStringLiteral("JBOrgan"), QStringLiteral("OrganNO"),
                                         QStringLiteral("Address"), QStringLiteral("001"))
                     .valueOr({}),
                 QStringLiteral("Harbour Road 1"));
    }

    void f2ShowsTheDevelopmentItemsToTheAdministratorOnly()
    {
        QWidget mainWindow;
        // The window is given no pointer to this main window or its action, so it has to find the
        // action by itself; the object name is set for that.
        auto *design = new QAction(QStringLiteral("开发制作"), &mainWindow);
        design->setObjectName(QStringLiteral("NDesign"));
        design->setVisible(false);
        auto w = showOrgan();
        QWidget *focus = AccountWindowDriver::control<QLineEdit>(w.get(), "edtOrganName");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F2);
        QVERIFY(design->isVisible());
        QTest::keyClick(focus, Qt::Key_F2);
        QVERIFY(!design->isVisible());

        // The last key press left the item hidden, so it would show now if the key still worked
        // for another operator.
        frame::context().CurrentUserCode = QStringLiteral("clerk");
        QTest::keyClick(focus, Qt::Key_F2);
        QVERIFY(!design->isVisible());
    }

    void defaultSelectionOffersActivePartiesAndStoresTheChoice()
    {
        QVERIFY(book().executeScript(QStringLiteral(
            "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, StopFlag) VALUES ('C1', 'c1', 'Alpha', 0);"
            "INSERT INTO JBClient (ClientNo, ClientCode, ClientName, StopFlag) VALUES ('C2', 'c2', 'Beta', 1);"
            "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('S1', 's1', 'Mill')")));
        const QString ini = frame::ConfigServerIniPath();
        // The stored client is C2, which is stopped below the surface of the list: the window has
        // to cope with a default it no longer offers.
        QVERIFY(frame::WriteIniValue(ini, QStringLiteral("Select"), QStringLiteral("ClientNo"), QStringLiteral("C2")));
        QVERIFY(frame::WriteIniValue(ini, QStringLiteral("Select"), QStringLiteral("StoreNo"), QStringLiteral("W1")));
        // The book may come without a JBStore table. The test notes which case it has and expects
        // the store box to be enabled only when the table exists.
        const bool storesListed = frame::TableExists(book(), QStringLiteral("JBStore")).valueOr(false);

        frame::TfrmSelectSET w;
        w.show();
        auto *clients = AccountWindowDriver::control<QComboBox>(&w, "cbxClient");
        auto *suppliers = AccountWindowDriver::control<QComboBox>(&w, "cbxSupplier");
        auto *stores = AccountWindowDriver::control<QComboBox>(&w, "cbxStore");
        QCOMPARE(clients->count(), 2);  // the empty entry and Alpha; Beta is stopped
        QCOMPARE(clients->itemText(1), QStringLiteral("Alpha"));
        QCOMPARE(clients->currentIndex(), 0);  // the stored default is stopped
        QCOMPARE(stores->isEnabled(), storesListed);

        suppliers->setCurrentIndex(suppliers->findText(QStringLiteral("Mill")));
        QTest::mouseClick(AccountWindowDriver::control(&w, "btnOK"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(select("SupplierNo"), QStringLiteral("S1"));
        // The box stood on its empty entry, so saving replaces the stored C2 with an empty value.
        QCOMPARE(select("ClientNo"), QString());
        QCOMPARE(frame::context().DefaultSupplierNo, QStringLiteral("S1"));
        QCOMPARE(frame::context().DefaultClientNo, QString());
        // With no stores to choose from, the stored W1 must survive the save instead of being
        // emptied.
        if (!storesListed)
            QCOMPARE(select("StoreNo"), QStringLiteral("W1"));
    }
};

QTEST_MAIN(tst_CompanyWindows)
#include "tst_companywindows_db.moc"
