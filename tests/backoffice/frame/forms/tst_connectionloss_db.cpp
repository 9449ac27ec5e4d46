/*
 * Lets an exception escape from an event handler and checks what the application's uncaught
 * handler does about the book connection. Depending on the state of the connection it shows the
 * fault's own text, opens the connection again without a word, or reports the loss and ends the
 * program. Ending is replaced by a counter, so the test can go on. The application object must be
 * a BackOfficeApplication, which is why main() is written out.
 */
#include "backoffice/frame/forms/main/BackOfficeApplication.h"
#include "backoffice/frame/forms/main/ConnectionLossHandler.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/DataModule.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QEvent>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace tvx;

namespace {

// An event handler that lets an exception escape, as a fault in a window's code would.
class Thrower : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("The value is not a number.");
        return QObject::event(event);
    }
};

// Closed shuts the connection but leaves the book in place; Gone removes the book as well, so
// opening again cannot succeed.
enum class Situation { Answering, Closed, Gone };

} // namespace

Q_DECLARE_METATYPE(Situation)

class tst_ConnectionLoss : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void uncaughtFailureChecksTheConnection_data();
    void uncaughtFailureChecksTheConnection();
    void handlerStaysAttachedForTheWholeRun();

private:
    void throwFromAnEventHandler()
    {
        // sendEvent() delivers at once, so the handler has finished its work when this returns.
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&m_thrower, &event);
    }
    // A temporary table belongs to one session, so finding it means the connection was never
    // reopened.
    bool hasMarkerTable()
    {
        return frame::DMFM().PADOConnetion1().query(QStringLiteral("SELECT x FROM tvx_marker")).ok();
    }

    Thrower m_thrower;
    std::optional<test::ScratchCatalog> m_book;
    std::unique_ptr<test::MessageRecorder> m_messages;
    int m_ended = 0;
};

void tst_ConnectionLoss::initTestCase()
{
    accountdb::registerProcedures();
    auto *app = qobject_cast<frame::BackOfficeApplication *>(qApp);
    QVERIFY(app);
    // The handler stays set for all tests; init() sets only the counter back.
    app->setUncaughtHandler(frame::ConnectionLossHandler([this] { ++m_ended; }));
}

void tst_ConnectionLoss::init()
{
    m_ended = 0;
    m_messages = std::make_unique<test::MessageRecorder>();
    m_book.emplace(QStringLiteral("loss"));
    QVERIFY(accountdb::createBookSchema(m_book->connection()));
    // as the program's connection, which never makes a missing book file
    db::ConnectionParams params = m_book->params();
    // In the Gone case, a reopening that made the missing file would succeed on an empty book.
    params.createIfMissing = false;
    frame::DMFM().setConnection(std::make_unique<db::Connection>(params));
    QVERIFY(frame::DMFM().PADOConnetion1().open());
    // lives only as long as the session it was made in
    QVERIFY(frame::DMFM().PADOConnetion1().executeScript(QStringLiteral("CREATE TEMP TABLE tvx_marker (x INTEGER)")));
}

void tst_ConnectionLoss::cleanup()
{
    frame::DMFM().takeConnection();
    m_book.reset();
    m_messages.reset();
}

void tst_ConnectionLoss::uncaughtFailureChecksTheConnection_data()
{
    QTest::addColumn<Situation>("situation");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ended");
    // a fault while the connection answers is no loss of it: no new session, its own text
    QTest::newRow("answering") << Situation::Answering << "Error!" << "The value is not a number." << 0;
    QTest::newRow("closed: opened again") << Situation::Closed << QString() << QString() << 0;
    QTest::newRow("gone: the program ends") << Situation::Gone << "hint" << "Can not connect to the server,system exit."
                                            << 1;
}

void tst_ConnectionLoss::uncaughtFailureChecksTheConnection()
{
    QFETCH(Situation, situation);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, ended);
    // The reference stays in use after the fault, so the handler must reopen this same connection
    // object.
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    if (situation != Situation::Answering)
        connection.close();
    if (situation == Situation::Gone)
        m_book.reset();

    throwFromAnEventHandler();

    // Only the Closed row has no text, and it expects no message.
    QCOMPARE(m_messages->messages.size(), text.isEmpty() ? 0 : 1);
    QCOMPARE(m_messages->lastTitle(), title);
    QCOMPARE(m_messages->lastText(), text);
    QCOMPARE(m_ended, ended);
    if (situation == Situation::Gone) {
        QCOMPARE(m_messages->messages.first().icon, frame::MessageIcon::Error);
        QVERIFY(!connection.isOpen());
        return;
    }
    QVERIFY(frame::IsConnectionAlive(connection));
    // Answering must keep the old session with its table; Closed must have a new one without it.
    QCOMPARE(hasMarkerTable(), situation == Situation::Answering);
    if (situation == Situation::Closed)
        QCOMPARE(connection.params().connectTimeoutSeconds, 15);
}

void tst_ConnectionLoss::handlerStaysAttachedForTheWholeRun()
{
    throwFromAnEventHandler();
    for (int i = 0; i < 2; ++i) {
        frame::DMFM().PADOConnetion1().close();
        throwFromAnEventHandler();
        QVERIFY(frame::IsConnectionAlive(frame::DMFM().PADOConnetion1()));
    }
    // The first fault met an answering connection and gave the one message; the two silent
    // reopenings add none.
    QCOMPARE(m_messages->messages.size(), 1);
    QCOMPARE(m_ended, 0);
}

int main(int argc, char *argv[])
{
    // The handler is called from this application class, so the plain application of QTEST_MAIN
    // would not do.
    frame::BackOfficeApplication app(argc, argv);
    tst_ConnectionLoss test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_connectionloss_db.moc"
