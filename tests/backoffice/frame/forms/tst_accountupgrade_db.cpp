// The upgrade check at login as the operator meets it: its question in a real message box.

#include "backoffice/frame/routines/books/AccountUpgrade.h"
#include "shared/widgets/WidgetMessagePresenter.h"

#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "support/ModalDriver.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tvx;
using frame::UpgradeResult;

// Makes the enum a known meta type, so that it can be a column of the test table and be fetched
// from it.
Q_DECLARE_METATYPE(UpgradeResult)

class tst_AccountUpgrade : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theQuestionDecides_data();
    void theQuestionDecides();

private:
    QTemporaryDir m_home;
    frame::WidgetMessagePresenter m_presenter;
};

// Prepares an upgrade package that is newer than a fresh book and makes the program find it
// through TOVEX_HOME.
void tst_AccountUpgrade::initTestCase()
{
    const QString built = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/Upgrade.dat");
    const QString package = m_home.filePath(QStringLiteral("Upgrade.dat"));
    QVERIFY(QFile::copy(built, package));
    // The copy takes over the permissions of the built file, which may be read-only, and the next
    // step writes to it.
    QFile::setPermissions(package, QFile::ReadOwner | QFile::WriteOwner);
    db::ConnectionParams params;
    params.sqliteFile = package;
    db::Connection c(params);
    QVERIFY(c.open());
    // Raises the package's highest version to 14.2. A new book stands at 14.05, so there is always
    // something to ask about.
    QVERIFY(c.execute(QStringLiteral("UPDATE XTUpgrade SET CurrVersion = 14.2 WHERE CurrVersion = (SELECT MAX(CurrVersion) FROM XTUpgrade)")));
    qputenv("TOVEX_HOME", m_home.path().toUtf8());
    frame::setMessagePresenter(&m_presenter);
}

// The presenter is a member of this object, so the program must let go of the pointer before the
// object is destroyed.
void tst_AccountUpgrade::cleanupTestCase()
{
    frame::setMessagePresenter(nullptr);
    qunsetenv("TOVEX_HOME");
}

void tst_AccountUpgrade::theQuestionDecides_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<UpgradeResult>("result");
    QTest::addColumn<double>("versionAfter");
    QTest::newRow("No keeps the book") << QMessageBox::No << UpgradeResult::Unchanged << 14.05;
    QTest::newRow("Yes upgrades it") << QMessageBox::Yes << UpgradeResult::Upgraded << 14.2;
}

// Each row gets a fresh book, so Yes in one row can't affect the version seen in another.
void tst_AccountUpgrade::theQuestionDecides()
{
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(UpgradeResult, result);
    QFETCH(double, versionAfter);
    test::ScratchCatalog book(QStringLiteral("upgq"));
    QVERIFY(accountdb::createBookSchema(book.connection()));

    QString title;
    int icon = -1;
    int defaultButton = -1;
    // Everything is read before the click, which closes the box. The checks follow outside, where
    // a failure ends the test itself.
    const test::ModalRun asked = test::whenModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        icon = box->icon();
        defaultButton = box->standardButton(box->defaultButton());
        box->button(press)->click();
    });
    const db::Server server(test::testServerParams());
    QCOMPARE(frame::UpdateOldAccount(book.connection(), server, QStringLiteral("system"), frame::currentMessagePresenter()), result);
    QVERIFY(asked.ran());
    QCOMPARE(title, QStringLiteral("Hint"));
    QCOMPARE(icon, int(QMessageBox::Question));
    // No is the default, so pressing Enter without reading leaves the book alone.
    QCOMPARE(defaultButton, int(QMessageBox::No));
    QCOMPARE(book.connection().scalar(QStringLiteral("SELECT MAX(CurrVersion) FROM XTUpgrade"))->toDouble(), versionAfter);
}

QTEST_MAIN(tst_AccountUpgrade)
#include "tst_accountupgrade_db.moc"
