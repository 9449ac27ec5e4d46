// Every window the main menu opens, opened once on a fresh book by the administrator: its
// SQL texts, grid columns and conditions must fit the tables the template book has.

#include "backoffice/app/BackOfficeWindows.h"
#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/main/menu/MainMenuBar.h"
#include "backoffice/frame/routines/desk/MainMenuModel.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include "backoffice/frame/forms/MenuHostWindow.h"
#include "backoffice/frame/routines/AccountTestServer.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace tvx;

// Menu actions are triggered one after another on a host window, with a fresh book behind the
// shared data module. initTestCase builds the registry and the book, and cleanupTestCase takes
// them down again once the windows are gone.
class tst_MenuWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyRegisteredWindowOpensWithoutAnError();

private:
    // Supplies the book the windows work on; reset only after the data module has given up its
    // connection.
    std::unique_ptr<test::AccountTestServer> m_server;
    // Connection to the registry database, which has to be closed before that database is dropped.
    std::unique_ptr<db::Connection> m_registry;
};

void tst_MenuWindows::initTestCase()
{
    backoffice::registerBackOfficeWindows();
    m_server = std::make_unique<test::AccountTestServer>();
    // The book windows work on the registry under its own name, as the program does.
    const db::Server server(test::testServerParams());
    // A registry left by an interrupted run goes first, because create needs the name free. A
    // failed exists check counts as "not there", and create then has to report the trouble.
    if (server.exists(db::registryCatalog).valueOr(false))
        QVERIFY(server.drop(db::registryCatalog).ok());
    QVERIFY(server.create(db::registryCatalog).ok());
    auto registry = server.connect(db::registryCatalog);
    QVERIFY2(registry, qPrintable(registry.error()));
    m_registry = std::move(*registry);
    // A result that holds a value is a failure with its text; an empty one means the registry is
    // ready.
    const auto failed = frame::EnsureAccountRegistry(*m_registry, frame::ProgramFolder() + QStringLiteral("account.tvx"));
    QVERIFY2(!failed, qPrintable(failed ? failed->text : QString()));

    const frame::AccountBook book = m_server->addBook(QStringLiteral("Smoke"));
    auto connection = server.connect(book.DBName);
    QVERIFY2(connection, qPrintable(connection.error()));
    // The windows reach the book through the shared data module, which takes over the connection
    // here.
    frame::DMFM().setConnection(std::move(*connection));
    frame::DMFM().setServer(test::testServerParams());
    frame::LoginContext &login = frame::context();
    login.CurrentUserNo = QStringLiteral("001");
    login.CurrentUserCode = QStringLiteral("system");
    login.CurrentUserName = QStringLiteral("Administrator");
}

void tst_MenuWindows::cleanupTestCase()
{
    // Connections are let go before their databases are dropped. The drop's status is checked
    // last, because a failing QVERIFY2 returns at once and would skip the reset of m_server.
    frame::DMFM().takeConnection();
    m_registry.reset();
    const Status dropped = db::Server(test::testServerParams()).drop(db::registryCatalog);
    m_server.reset();
    QVERIFY2(dropped.ok(), qPrintable(dropped.error()));
}

void tst_MenuWindows::everyRegisteredWindowOpensWithoutAnError()
{
    test::MenuHostWindow main(QSize(1024, 768));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();

    // Dialogs run modally: each is closed once it is up, as an operator would cancel it.
    QTimer closer;
    // A modal dialog runs its own event loop inside trigger(), so the timer fires there too. One
    // dialog is closed per tick, and stacked ones go one after another.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);

    int opened = 0;
    QStringList failures;
    for (const frame::MenuItem &item : main.bar()->model().items()) {
        if (item.action != frame::MenuAction::OpenWindow || !registry.contains(item.windowClass))
            continue;
        // A fresh recorder per item ties a message to the window that raised it.
        test::MessageRecorder messages;
        messages.answer = frame::MessageAnswer::No;
        main.bar()->item(item.name)->trigger();
        // refusals and load errors are shown from the event loop
        QCoreApplication::sendPostedEvents();
        for (const frame::Message &message : messages.messages)
            if (message.title == QLatin1String("Error!"))
                failures << QStringLiteral("%1 (%2): %3").arg(item.name, item.windowClass, message.text);
        main.area()->closeAllSubWindows();
        // Windows opened outside the MDI area are closed here, while the host must stay for the
        // next item.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != &main && window->isVisible())
                window->close();
        // Control does not return to the main event loop between items, so deferred deletions are
        // carried out here; otherwise closed windows would pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++opened;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    // Without this check an empty menu or registry would pass.
    QVERIFY(opened > 0);
}

QTEST_MAIN(tst_MenuWindows)
#include "tst_menuwindows_db.moc"
