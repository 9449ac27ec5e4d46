/*
 * Prints bills on request from handhelds and lets the user edit the print templates. Lines
 * received by the server are queued, and a one-second timer passes them to ProcessRequest, which
 * loads the bill into m_bill and has PrintTemplate render and output it. Modify sends a made-up
 * request down the same path, ending in the designer instead of the printer. Both share the single
 * m_bill, and m_busy keeps one request from replacing it while another is using it.
 */
#include "backoffice/reports/forms/pda/TfrmPDAPrint2.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/print/ReportOutput.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/reports/forms/pda/PdaPrintServer.h"
#include "backoffice/reports/rules/pda/PdaRequest.h"
#include "backoffice/reports/rules/pda/PdaServerSettings.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/widgets/designer/ReportDesigner.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tvx::reports {

namespace {

// The names under which the data sets are given to both the renderer and the designer. Templates
// refer to them, so renaming one breaks the existing template files.
const QString LinesName = QStringLiteral("frDBDataSet1");
const QString ColorSizesName = QStringLiteral("frDBDataSet2");
const QString HeaderName = QStringLiteral("frDBHeader");
const QString FailedStart = QStringLiteral("Error：");

} // namespace

TfrmPDAPrint2::TfrmPDAPrint2(QWidget *parent)
    : TfrmRootMDI(parent), m_server(new PdaPrintServer(this)), m_timer(new QTimer(this)),
      m_output(&frame::PrintOnDefaultPrinter), m_ip(new QLineEdit(this)), m_port(new QLineEdit(this)),
      m_save(frame::DialogButton(QStringLiteral("Save"), "btnSave", this)), m_model(new QComboBox(this)),
      m_modify(frame::DialogButton(QStringLiteral("Modify"), "btnModify", this)), m_log(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmPDAPrint2"));
    setWindowTitle(QStringLiteral("PDA Print"));
    m_ip->setObjectName(QStringLiteral("edtIP"));
    m_port->setObjectName(QStringLiteral("edtPort"));
    m_model->setObjectName(QStringLiteral("cbbModel"));
    // Modify looks the kind up again by this caption, so the item text must stay exactly as the
    // table has it.
    for (const PdaBillKind &kind : PdaBillKinds())
        m_model->addItem(kind.designCaption);
    m_log->setObjectName(QStringLiteral("mmoLog"));
    m_log->setReadOnly(true);
    // Only the interval is set here; startServer starts the timer once the server listens.
    m_timer->setInterval(1000);
    // The pointer stays valid across requests because ProcessRequest assigns new contents to
    // m_bill and never moves the member itself.
    setFrDBDataSet1(&m_bill.lines);

    auto *picture = new QLabel(this);
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("network-wireless")).pixmap(48, 48));
    auto *banner = new QHBoxLayout;
    banner->addWidget(picture);
    banner->addWidget(new QLabel(QStringLiteral("Handheld PDA via WIFI, 3G for sock-takeing and automatically print"), this), 1);

    auto *address = new QHBoxLayout;
    address->addWidget(new QLabel(QStringLiteral("Server IP"), this));
    address->addWidget(m_ip, 1);
    address->addWidget(new QLabel(QStringLiteral("Port"), this));
    address->addWidget(m_port);
    address->addWidget(m_save);
    auto *design = new QHBoxLayout;
    design->addWidget(new QLabel(QStringLiteral("Pirnt model"), this));
    design->addWidget(m_model, 1);
    design->addWidget(m_modify);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(banner);
    layout->addLayout(address);
    layout->addLayout(design);
    layout->addWidget(m_log, 1);
    resize(640, 480);

    connect(m_save, &QPushButton::clicked, this, &TfrmPDAPrint2::Save);
    connect(m_modify, &QPushButton::clicked, this, &TfrmPDAPrint2::Modify);
    connect(m_timer, &QTimer::timeout, this, &TfrmPDAPrint2::printQueued);
    // The line is only queued here, so the socket handler returns at once and a slow print job
    // does not run inside it.
    connect(m_server, &PdaPrintServer::lineReceived, this, [this](const QString &line) { m_queue.append(line); });
    connect(m_server, &PdaPrintServer::connectionDropped, this, &TfrmPDAPrint2::log);
}

// The server stops with the window; requests still queued are dropped with it.
TfrmPDAPrint2::~TfrmPDAPrint2() = default;

void TfrmPDAPrint2::IniForm()
{
    TfrmRootMDI::IniForm();
    // A server that is already running is left alone, together with the address shown in the
    // edits.
    if (m_server->isListening())
        return;
    const PdaServerSettings settings = ReadPdaServerSettings(frame::ConfigServerIniPath());
    if (!settings.isComplete()) {
        frame::ShowHintBox(QStringLiteral("Please set the server IP and Port！"));
        return;
    }
    m_ip->setText(settings.ip);
    m_port->setText(settings.port);
    if (const Status started = startServer(settings.ip, settings.port); !started)
        frame::ShowHintBox(FailedStart + started.error());
}

Status TfrmPDAPrint2::startServer(const QString &ip, const QString &port)
{
    // The allowed peers are read from the ini file at each start, so an edited list takes effect
    // with the next Save or start of the server.
    m_server->setAllowList(PdaAllowList(ReadPdaServerSettings(frame::ConfigServerIniPath()).allowedPeers));
    const Status listening = m_server->listen(ip, port);
    if (listening)
        m_timer->start();
    return listening;
}

void TfrmPDAPrint2::stopServer()
{
    // The queue is not cleared: lines received before the stop are printed once startServer starts
    // the timer again.
    m_timer->stop();
    m_server->stop();
}

void TfrmPDAPrint2::Save()
{
    // Both fields are checked before anything is stopped, so an empty one leaves the running
    // server untouched.
    for (auto [edit, hint] : {std::pair{m_ip, QStringLiteral("Please input IP")},
                              std::pair{m_port, QStringLiteral("Please input Port")}}) {
        if (edit->text().isEmpty()) {
            frame::ShowHintBox(hint);
            edit->setFocus();
            return;
        }
    }
    stopServer();
    if (const Status started = startServer(m_ip->text(), m_port->text()); !started) {
        frame::ShowHintBox(FailedStart + started.error());
        stopServer();
        return;
    }
    // Written only after the server has started on this address, so a failed attempt leaves the
    // stored address as it was. A failed write is reported, but the server keeps running on the
    // new address.
    if (const Status written = WritePdaServerAddress(frame::ConfigServerIniPath(), m_ip->text(), m_port->text()); !written)
        frame::ShowErrorBox(written.error());
}

void TfrmPDAPrint2::Modify()
{
    const PdaBillKind *kind = FindPdaDesignChoice(m_model->currentText());
    if (!kind || m_busy)
        return;
    // The designer needs a real bill to open, and the lowest number of the chosen kind serves as
    // the sample.
    const Result<QString> lowest = LowestPdaBillNo(frame::DMFM().PADOConnetion1(), *kind);
    if (!lowest) {
        log(lowest.error());
        return;
    }
    // Builds the line a handheld would send, the kind's digit followed by the bill number: digit 2
    // and number 0015 give "20015".
    ProcessRequest(QString(kind->digit) + *lowest, true);
}

void TfrmPDAPrint2::printQueued()
{
    // The timer also fires inside the designer's event loop. The queue then simply waits for a
    // later tick.
    if (m_busy)
        return;
    while (!m_queue.isEmpty())
        ProcessRequest(m_queue.takeFirst(), false);
}

void TfrmPDAPrint2::ProcessRequest(const QString &line, bool design)
{
    const Result<PdaRequest> request = ParsePdaRequest(line);
    if (!request) {
        log(request.error());
        return;
    }
    // Set only after the line has parsed, so the early return above needs no reset and leaves the
    // previous bill in place.
    m_busy = true;
    // Cleared first, so that a failed open does not leave the previous bill behind under the new
    // request.
    m_bill = {};
    Result<PdaBillData> bill = OpenPdaBill(frame::DMFM().PADOConnetion1(), *request->kind, request->billNo);
    // Takes over the error of a failed open; after a successful one, PrintTemplate's result
    // replaces it.
    Status done = Status::of(bill);
    if (bill) {
        m_bill = std::move(bill).value();
        done = PrintTemplate(*request->kind, design);
    }
    m_busy = false;
    // Errors are logged in both modes, but success only for a print, so closing the designer adds
    // no line.
    if (!done)
        log(done.error());
    else if (!design)
        log(QStringLiteral("Printed:") + request->billNo);
}

Status TfrmPDAPrint2::PrintTemplate(const PdaBillKind &kind, bool design)
{
    // The two parts are joined as they are, so the separator must come from one of them. The file
    // is loaded anew for each request, which lets a changed template apply from the next one.
    const QString file = frame::ProgramFolder() + kind.templateFile;
    const Result<report::ReportTemplate> loaded = report::ReportTemplate::loadFile(file);
    if (!loaded)
        return Status::failure(QStringLiteral("%1: %2").arg(kind.templateFile, loaded.error()));
    report::ReportData data;
    data.setTitle(kind.designCaption);
    SetReportVariables(data);
    if (design) {
        report::ReportDesigner designer(this);
        designer.setReport(*loaded);
        designer.setReportName(kind.designCaption);
        designer.setFileName(file);
        // The designer receives field names only, no rows; m_bill has to be loaded by now for them
        // to be available.
        designer.setDataSources({{LinesName, m_bill.lines.fieldNames()},
                                 {ColorSizesName, m_bill.colorSizes.fieldNames()},
                                 {HeaderName, m_bill.header.fieldNames()}});
        // Taken from the filled report data, so the designer offers the same variables that a
        // print would supply.
        QStringList variables;
        for (const report::ReportData::Variable &variable : data.variables())
            variables << variable.name;
        designer.setVariables(variables);
        designer.exec();
        // Closing the designer counts as success however it was closed.
        return {};
    }
    const Result<report::PreparedReport> prepared = report::ReportRenderer::prepare(*loaded, data);
    if (!prepared)
        return Status::failure(QStringLiteral("%1: %2").arg(kind.templateFile, prepared.error()));
    return m_output(*prepared);
}

void TfrmPDAPrint2::SetReportVariables(report::ReportData &report)
{
    // The base class adds its variables first, then the bill's data sets follow. They are passed
    // by address, so m_bill must not be replaced while the report is in use.
    TfrmRootMDI::SetReportVariables(report);
    report.addDataSet(LinesName, &m_bill.lines);
    report.addDataSet(ColorSizesName, &m_bill.colorSizes);
    report.addDataSet(HeaderName, &m_bill.header);
}

bool TfrmPDAPrint2::CanPrint()
{
    // The header alone decides: a current row below 0 means that no bill is loaded.
    if (m_bill.header.currentRow() >= 0)
        return true;
    frame::ShowHintBox(QStringLiteral("There is no data to  pirnt!"));
    return false;
}

// Receives both this window's own messages and the server's reasons for dropped connections.
void TfrmPDAPrint2::log(const QString &line) { m_log->appendPlainText(line); }

} // namespace tvx::reports
