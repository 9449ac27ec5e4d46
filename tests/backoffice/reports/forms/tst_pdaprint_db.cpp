/*
 * Runs the handheld print server inside its window, with real sockets on the loopback address and
 * a temporary program folder. A request travels from a test socket to the server, is turned into a
 * bill and a template, and ends in a print callback that writes a PDF and keeps the prepared
 * report. The tests then look at the texts of those reports, the window's log and the message
 * boxes. Folder, ini file and port must be in place before the window is built, because it reads
 * them when it starts. Sockets and prints complete through the event loop, hence the waiting
 * comparisons.
 */
#include "backoffice/reports/forms/pda/PdaPrintServer.h"
#include "backoffice/reports/forms/pda/TfrmPDAPrint2.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/widgets/designer/ReportDesigner.h"
#include "shared/routines/IniFile.h"

#include "support/BookSession.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tvx;
using reports::TfrmPDAPrint2;

namespace {

// A sales bill (and one whose number holds a quote), a transfer and a stocktaking bill, each
// with a line of colour/size goods.
const QString Rows = QStringLiteral(
    "DELETE FROM CKXSCheckDetailCS; DELETE FROM CKXSCheckDetail; DELETE FROM CKXSCheck;"
    "DELETE FROM CKMoveDetailCS; DELETE FROM CKMoveDetail; DELETE FROM CKMove;"
    "DELETE FROM CKCheckDetailCS; DELETE FROM CKCheckDetail; DELETE FROM CKCheck;"
    "DELETE FROM JBGoods WHERE GoodsNo = 'PG1'; DELETE FROM JBColor WHERE ColorNo = 'PK1';"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName) VALUES ('PG1', 'PDA-G1', 'Shirt');"
    "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('PK1', 'PK1', 'Red');"
    "INSERT INTO CKXSCheck (OrderNo, Operator) VALUES ('XS01', 'Mobile User');"
    "INSERT INTO CKXSCheck (OrderNo, Operator) VALUES ('XS''02', 'Mobile User');"
    "INSERT INTO CKMove (OrderNo) VALUES ('MV01');"
    "INSERT INTO CKCheck (OrderNo) VALUES ('PD01');"
    "INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, Amount) VALUES ('XS01', 1, 'PG1', 3, 30);"
    "INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, Amount) VALUES ('XS''02', 1, 'PG1', 1, 10);"
    "INSERT INTO CKMoveDetail (OrderNo, SerialNo, GoodsNo, Quantity) VALUES ('MV01', 1, 'PG1', 2);"
    "INSERT INTO CKCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity) VALUES ('PD01', 1, 'PG1', 5);"
    "INSERT INTO CKXSCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES ('XS01', 1, 'PK1', '001', 3);"
    "INSERT INTO CKMoveDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES ('MV01', 1, 'PK1', '001', 2);"
    "INSERT INTO CKCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES ('PD01', 1, 'PK1', '001', 5)");

// Every text printed on the report's pages.
QStringList printedTexts(const report::PreparedReport &report)
{
    QStringList texts;
    for (int page = 0; page < report.pageCount(); ++page)
        for (const report::PreparedItem &item : report.items(page))
            texts << item.text;
    return texts;
}

// A port nobody listens on now.
quint16 freePort()
{
    // Port 0 lets the system choose. The probe closes when it goes out of scope, which frees the
    // number for the server under test; 0 is returned if no port could be had.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

// init() gives each test, and each data row, its own database content, program folder and empty
// print list. Tests that need a running server call openServer() first, since send() connects to
// the port chosen there.
class tst_PdaPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const Status opened = m_book.open(QStringLiteral("pdaprint"));
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
    }
    void init()
    {
        const Status started = m_book.startTest(Rows);
        QVERIFY2(started.ok(), qPrintable(started.error()));
        // The program folder of the test: its own ini file and the shipped templates.
        m_home = std::make_unique<QTemporaryDir>();
        // Has to be set before a window is created, as that is how the window finds the ini file
        // and the templates of this test.
        qputenv("TOVEX_HOME", m_home->path().toUtf8());
        // QFile::copy() creates no folders, so the target folder has to exist first.
        QDir(m_home->path()).mkdir(QStringLiteral("PDAPrint"));
        const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/PDAPrint/");
        // Copies, so that a test may damage or delete a template without harming the shipped one.
        for (const char *name : {"CKXSCheck.frf", "CKMove.frf", "CKCheck.frf"})
            QVERIFY(QFile::copy(shipped + QLatin1String(name), templatePath(name)));
        // The test object lives through the whole run, so earlier prints would otherwise still be
        // counted.
        m_printed.clear();
    }
    void cleanup()
    {
        m_book.endTest();
        // Taken back together with the folder, so the variable does not point to a directory that
        // no longer exists.
        qunsetenv("TOVEX_HOME");
        m_home.reset();
    }
    void cleanupTestCase() { m_book.close(); }

    void eachRequestPrintsItsBillOrSaysWhyNot_data();
    void eachRequestPrintsItsBillOrSaysWhyNot();
    void twoHandheldsAtOncePrintInArrivalOrder();
    void silentAndRefusedPeersAreDroppedAndTheServerListensOn();
    void aDamagedTemplateIsOneLogLineAndNothingPrinted();
    void withoutSettingsOrAddressNothingListens_data();
    void withoutSettingsOrAddressNothingListens();
    void saveRefusesEmptyFieldsAndFailedListensWriteNothing_data();
    void saveRefusesEmptyFieldsAndFailedListensWriteNothing();
    void saveRestartsTheServerAndWritesTheAddress();
    void modifyDesignsTheChosenTemplateOverTheLowestBill();
    void thePrintMenuNeedsABill();

private:
    QString templatePath(const char *name) const { return m_home->filePath(QStringLiteral("PDAPrint/") + QLatin1String(name)); }
    QString iniPath() const { return m_home->filePath(QStringLiteral("ConfigServer.ini")); }
    // A failed QVERIFY leaves only this helper. The test is marked as failed, but the calling
    // function carries on.
    void writeIni(const QString &key, const QString &value)
    {
        QVERIFY(frame::WriteIniValue(iniPath(), QStringLiteral("SysSet"), key, value));
    }
    // The window listening on a fresh loopback port, its prints recorded after going through
    // the PDF writer.
    std::unique_ptr<TfrmPDAPrint2> openServer()
    {
        // The address is saved before the window is constructed, because the server starts from
        // the ini file and not from arguments.
        m_port = freePort();
        writeIni(QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
        writeIni(QStringLiteral("Port"), QString::number(m_port));
        auto w = std::make_unique<TfrmPDAPrint2>();
        // Takes the place of the printer. A report is recorded only once the PDF has been written,
        // so m_printed counts successful prints, and a failure goes back to the window as a
        // Status.
        w->setPrintOutput([this](const report::PreparedReport &prepared) -> Status {
            const Status written = report::writePdf(prepared, m_home->filePath(QStringLiteral("last.pdf")));
            if (written)
                m_printed.append(prepared);
            return written;
        });
        w->show();
        return w;
    }
    // A handheld: connects, sends, and closes when asked to.
    std::unique_ptr<QTcpSocket> send(const QByteArray &bytes, bool close = false)
    {
        auto socket = std::make_unique<QTcpSocket>();
        // The spy is set up before connecting, so the signal cannot be missed.
        QSignalSpy connected(socket.get(), &QTcpSocket::connected);
        socket->connectToHost(QHostAddress::LocalHost, m_port);
        if (!connected.wait(5000))
            return nullptr;
        socket->write(bytes);
        // disconnectFromHost() sends what is still buffered before it closes, so the request
        // arrives whole.
        if (close)
            socket->disconnectFromHost();
        return socket;
    }
    // Empty parts are skipped, so an empty log gives an empty list and not one blank line.
    QStringList logLines(const TfrmPDAPrint2 &w) const
    {
        return w.mmoLog()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    test::BookSession m_book;
    std::unique_ptr<QTemporaryDir> m_home;
    // The port that send() connects to. A test that moves the server to another port has to update
    // it.
    quint16 m_port = 0;
    QList<report::PreparedReport> m_printed;
};

void tst_PdaPrint::eachRequestPrintsItsBillOrSaysWhyNot_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("close");
    QTest::addColumn<QString>("printed");  // a text the print holds; empty: nothing printed
    QTest::addColumn<QString>("log");
    // The first character chooses the bill and the rest is its number: 1XS01 is sales bill XS01, 2
    // stands for a transfer and 3 for a stocktaking.
    QTest::newRow("sales") << QByteArray("1XS01\r\n") << false << "单号：XS01" << "Printed:XS01";
    QTest::newRow("transfer") << QByteArray("2MV01\r\n") << false << "单号：MV01" << "Printed:MV01";
    QTest::newRow("stocktaking") << QByteArray("3PD01\r\n") << false << "单号：PD01" << "Printed:PD01";
    // Closing the connection ends a request as well as CR LF does. Red is the name of colour PK1,
    // so this row also shows that the colour lines reach the print.
    QTest::newRow("closedWithoutCrLf") << QByteArray("1XS01") << true << "Red" << "Printed:XS01";
    // A kind without a number still prints, as an empty form. The whole text must match, so the
    // label has to stand there with nothing behind it.
    QTest::newRow("transferWithoutNumber") << QByteArray("2\r\n") << false << "单号：" << "Printed:";
    // The quote has to survive the query as well as the print; the bill is seeded as XS''02, which
    // is SQL for XS'02.
    QTest::newRow("quotedNumber") << QByteArray("1XS'02\r\n") << false << "单号：XS'02" << "Printed:XS'02";
    QTest::newRow("unknownKind") << QByteArray("7XS01\r\n") << false << "" << "Unknown bill kind \"7\"";
    // 300 digits and CR LF make 302 bytes, beyond the limit of 256.
    QTest::newRow("overLong") << QByteArray(300, '1') + "\r\n" << false << "" << "longer than 256 bytes";
    // The byte FF cannot begin a GBK character, so decoding the number has to fail.
    QTest::newRow("notGbk") << QByteArray("1\xFF\r\n") << false << "" << "not GBK";
}

void tst_PdaPrint::eachRequestPrintsItsBillOrSaysWhyNot()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, close);
    QFETCH(QString, printed);
    QFETCH(QString, log);
    auto w = openServer();
    QVERIFY(w->server()->isListening());
    const auto handheld = send(request, close);
    QVERIFY(handheld);
    // The server answers nothing and closes the connection once it has the line.
    QTRY_COMPARE_WITH_TIMEOUT(handheld->state(), QAbstractSocket::UnconnectedState, 5000);
    // Nothing was sent back, neither a confirmation nor an error text: the outcome appears in the
    // log alone.
    QCOMPARE(handheld->bytesAvailable(), 0);
    // The connection may close before the bill has been dealt with, so the log is waited for
    // separately.
    QTRY_VERIFY_WITH_TIMEOUT(!logLines(*w).isEmpty(), 5000);
    QCOMPARE(logLines(*w).size(), 1);
    QVERIFY2(logLines(*w).first().contains(log), qPrintable(logLines(*w).first()));
    // An empty expectation means that the request was refused, and then no report may have reached
    // the print output.
    if (printed.isEmpty()) {
        QVERIFY(m_printed.isEmpty());
    } else {
        QCOMPARE(m_printed.size(), 1);
        QVERIFY2(printedTexts(m_printed.first()).contains(printed), qPrintable(printedTexts(m_printed.first()).join('|')));
    }
    // A bad request must not raise a message box, which would hold up the server until someone
    // answered it.
    QVERIFY(m_book.messages().messages.isEmpty());
    QVERIFY(w->server()->isListening());
}

void tst_PdaPrint::twoHandheldsAtOncePrintInArrivalOrder()
{
    auto w = openServer();
    const auto first = send("1XS01");
    const auto second = send("3PD01");
    QVERIFY(first && second);
    // Both are connected before either line is complete.
    second->write("\r\n");
    // The completed request may still be queued or already printed, so the sum of both is
    // compared. Only then does the first handheld finish, which fixes the order.
    QTRY_COMPARE_WITH_TIMEOUT(w->queue().size() + m_printed.size(), 1, 5000);
    first->write("\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(m_printed.size(), 2, 5000);
    // Order follows the completed lines, not the connections: PD01 comes first although XS01
    // connected earlier.
    QCOMPARE(logLines(*w), (QStringList{"Printed:PD01", "Printed:XS01"}));
    QVERIFY(printedTexts(m_printed.at(0)).contains(QStringLiteral("单号：PD01")));
    QVERIFY(printedTexts(m_printed.at(1)).contains(QStringLiteral("单号：XS01")));
}

void tst_PdaPrint::silentAndRefusedPeersAreDroppedAndTheServerListensOn()
{
    auto w = openServer();
    // Shortened so that the test does not have to sit out the normal waiting time.
    w->server()->setReadTimeout(std::chrono::milliseconds(300));
    // Neither CR LF nor a close follows, so only the timeout can end this connection.
    const auto silent = send("1XS");
    QVERIFY(silent);
    QTRY_COMPARE_WITH_TIMEOUT(silent->state(), QAbstractSocket::UnconnectedState, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!logLines(*w).isEmpty(), 5000);
    QVERIFY2(logLines(*w).last().contains(QStringLiteral("no complete request")), qPrintable(logLines(*w).last()));

    // Only the listed peers may print; the list is read when the server starts.
    writeIni(QStringLiteral("AllowedPeers"), QStringLiteral("10.9.9.9"));
    // Save restarts the server, which makes it read the new list; writing the ini file alone would
    // change nothing.
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    QVERIFY(w->server()->isListening());
    const auto stranger = send("1XS01\r\n");
    QVERIFY(stranger);
    // The second line is the refusal. The timeout line is still there, so the log survives a
    // restart.
    QTRY_COMPARE_WITH_TIMEOUT(logLines(*w).size(), 2, 5000);
    QVERIFY2(logLines(*w).last().startsWith(QStringLiteral("127.0.0.1 refused")), qPrintable(logLines(*w).last()));

    // The entry that matters comes second, after a comma and a blank, so the list has to be split
    // and trimmed.
    writeIni(QStringLiteral("AllowedPeers"), QStringLiteral("10.9.9.9, 127.0.0.1"));
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    const auto listed = send("1XS01\r\n");
    QVERIFY(listed);
    // A count of one also shows that the refused request was not printed later.
    QTRY_COMPARE_WITH_TIMEOUT(m_printed.size(), 1, 5000);
    QCOMPARE(logLines(*w).last(), QStringLiteral("Printed:XS01"));
}

void tst_PdaPrint::aDamagedTemplateIsOneLogLineAndNothingPrinted()
{
    // Only this test's copy is spoilt, after init() has put it in place and before the server
    // starts.
    QFile damaged(templatePath("CKMove.frf"));
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("\x00\x01 not a template");
    damaged.close();
    auto w = openServer();
    const auto broken = send("2MV01\r\n");
    QVERIFY(broken);
    QTRY_COMPARE_WITH_TIMEOUT(logLines(*w).size(), 1, 5000);
    // The line names the template by its path within the program folder, so the user can tell
    // which file to replace.
    QVERIFY2(logLines(*w).first().startsWith(QStringLiteral("PDAPrint/CKMove.frf: ")), qPrintable(logLines(*w).first()));
    QVERIFY(m_printed.isEmpty());
    // The same server then gets a sales bill, which uses another template: one bad file must not
    // stop the other kinds.
    const auto sound = send("1XS01\r\n");
    QVERIFY(sound);
    QTRY_COMPARE_WITH_TIMEOUT(m_printed.size(), 1, 5000);
}

void tst_PdaPrint::withoutSettingsOrAddressNothingListens_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    QTest::newRow("noPort") << "127.0.0.1" << "" << "Please set the server IP and Port！";
    QTest::newRow("noAddress") << "" << "9100" << "Please set the server IP and Port！";
    // The address comes from a range reserved for documentation, so the computer running the test
    // should not own it and listening fails. Only the start of the message is compared, as the
    // rest is the reason for the failure.
    QTest::newRow("notOnThisComputer") << "192.0.2.77" << "9100" << "Error：";
}

void tst_PdaPrint::withoutSettingsOrAddressNothingListens()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, message);
    // openServer() is not used here because it would write a working address over these values.
    writeIni(QStringLiteral("IP"), ip);
    writeIni(QStringLiteral("Port"), port);
    TfrmPDAPrint2 w;
    w.show();
    QVERIFY2(m_book.messages().lastText().startsWith(message), qPrintable(m_book.messages().lastText()));
    QVERIFY(!w.server()->isListening());
}

void tst_PdaPrint::saveRefusesEmptyFieldsAndFailedListensWriteNothing_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    QTest::newRow("noAddress") << "" << "9100" << "Please input IP";
    QTest::newRow("noPort") << "127.0.0.1" << "" << "Please input Port";
    QTest::newRow("notAnAddress") << "printer" << "9100" << "Error：";
    QTest::newRow("notOnThisComputer") << "192.0.2.77" << "9100" << "Error：";
    // A placeholder; the test puts in the real number once it has a port that is taken.
    QTest::newRow("portInUse") << "127.0.0.1" << "inUse" << "Error：";
    // Ports have 16 bits and end at 65535, so 70000 must be reported and not cut down to another
    // port.
    QTest::newRow("portOutOfRange") << "127.0.0.1" << "70000" << "Error：";
}

void tst_PdaPrint::saveRefusesEmptyFieldsAndFailedListensWriteNothing()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, message);
    // Keeps its port until the end of the function, so it is still taken when Save is clicked.
    QTcpServer occupant;
    QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
    if (port == QLatin1String("inUse"))
        port = QString::number(occupant.serverPort());
    auto w = openServer();
    // Read after openServer() has written the address and compared byte for byte later. The lambda
    // closes the file before Save is clicked.
    const QByteArray iniBefore = [this] { QFile f(iniPath()); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
    w->edtIP()->setText(ip);
    w->edtPort()->setText(port);
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    QVERIFY2(m_book.messages().lastText().startsWith(message), qPrintable(m_book.messages().lastText()));
    QFile ini(iniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), iniBefore);
    // An empty field is refused before the server is touched, and the cursor goes to that field.
    // The other rows get as far as the restart, which stops the old server before the new address
    // fails.
    if (ip.isEmpty())
        QCOMPARE(w->focusWidget(), w->edtIP());
    else if (port.isEmpty())
        QCOMPARE(w->focusWidget(), w->edtPort());
    else
        QVERIFY(!w->server()->isListening());
    // A refusal before the restart leaves the server as it was.
    QCOMPARE(w->server()->isListening(), message != QStringLiteral("Error："));
}

void tst_PdaPrint::saveRestartsTheServerAndWritesTheAddress()
{
    auto w = openServer();
    // The server still holds its old port at this point, so the new number is a different one.
    const quint16 next = freePort();
    w->edtPort()->setText(QString::number(next));
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    QVERIFY(m_book.messages().messages.isEmpty());
    QCOMPARE(w->server()->serverPort(), next);
    // Only an address the server really listens on is written, in contrast to the failed listens
    // above.
    QCOMPARE(frame::ReadIniValue(iniPath(), QStringLiteral("SysSet"), QStringLiteral("Port")), QString::number(next));
    // send() would otherwise still knock at the old port.
    m_port = next;
    const auto handheld = send("3PD01\r\n");
    QVERIFY(handheld);
    QTRY_COMPARE_WITH_TIMEOUT(m_printed.size(), 1, 5000);
}

void tst_PdaPrint::modifyDesignsTheChosenTemplateOverTheLowestBill()
{
    auto w = openServer();
    QCOMPARE(w->cbbModel()->currentText(), QStringLiteral("Sales Bill"));
    QString designed;
    // No row count can be -1, so the value shows whether the callback has run.
    int headerRows = -1;
    // Set up before the click, because the designer is modal: mouseClick() returns only after the
    // callback has closed it. ran() then confirms that a designer appeared at all.
    auto designer = test::whenModal<report::ReportDesigner>([&](report::ReportDesigner *d) {
        designed = d->windowTitle();
        headerRows = w->bill().header.rowCount();
        // "Save" writes the template's own file.
        QVERIFY(QFile::remove(templatePath("CKXSCheck.frf")));
        QVERIFY(d->save());
        QVERIFY(report::ReportTemplate::loadFile(templatePath("CKXSCheck.frf")).ok());
        d->reject();
    });
    QTest::mouseClick(w->btnModify(), Qt::LeftButton);
    QVERIFY(designer.ran());
    QVERIFY2(designed.contains(QStringLiteral("Sales Bill")), qPrintable(designed));
    QCOMPARE(headerRows, 1);
    // The quote sorts before the digit 0, so XS'02 comes before XS01 and is the lowest number.
    QCOMPARE(w->bill().header.text(QStringLiteral("OrderNo")), QStringLiteral("XS'02"));
    QVERIFY(logLines(*w).isEmpty());

    // A table without bills designs over empty data.
    QVERIFY(m_book.db().executeScript(QStringLiteral("DELETE FROM CKMoveDetailCS; DELETE FROM CKMoveDetail; DELETE FROM CKMove")));
    w->cbbModel()->setCurrentText(QStringLiteral("Warehouse allocation bill"));
    auto emptyDesign = test::whenModal<report::ReportDesigner>([&](report::ReportDesigner *d) {
        headerRows = w->bill().header.rowCount();
        d->reject();
    });
    QTest::mouseClick(w->btnModify(), Qt::LeftButton);
    QVERIFY(emptyDesign.ran());
    // No bill is no error: the designer still opens, with zero header rows and nothing in the log.
    QCOMPARE(headerRows, 0);
    QVERIFY(logLines(*w).isEmpty());
}

void tst_PdaPrint::thePrintMenuNeedsABill()
{
    auto w = openServer();
    // No bill has been loaded yet. CanPrint() does more than answer, as it also shows the message
    // itself.
    QVERIFY(!w->CanPrint());
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("There is no data to  pirnt!"));
    const auto handheld = send("1XS01\r\n");
    QVERIFY(handheld);
    QTRY_COMPARE_WITH_TIMEOUT(m_printed.size(), 1, 5000);
    // The bill printed for the handheld stays loaded in the window, which is what the menu needs.
    QVERIFY(w->CanPrint());
}

QTEST_MAIN(tst_PdaPrint)
#include "tst_pdaprint_db.moc"
