#pragma once

#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/reports/rules/pda/PdaBillData.h"
#include "backoffice/reports/rules/pda/PdaRequestQueue.h"
#include "platform/db/Result.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tvx::report {
class PreparedReport;
}

namespace tvx::reports {

class PdaPrintServer;

// "PDA Print": while open, the print server of the handhelds. Each request line is queued;
// the one-second timer prints the queue in arrival order on this thread, since printing
// shares the book's connection and the report engine with the other windows. The window
// also keeps the listening address in ConfigServer.ini and designs the three templates.
// Every failure of a request is one line of the log; nothing is answered to the handheld.
class TfrmPDAPrint2 : public frame::TfrmRootMDI {
    Q_OBJECT

public:
    // Where a prepared bill goes; the default printer unless a test records it.
    using PrintOutput = std::function<Status(const report::PreparedReport &)>;

    explicit TfrmPDAPrint2(QWidget *parent = nullptr);
    ~TfrmPDAPrint2() override;

    void setPrintOutput(PrintOutput output) { m_output = std::move(output); }

    QLineEdit *edtIP() const { return m_ip; }
    QLineEdit *edtPort() const { return m_port; }
    QPushButton *btnSave() const { return m_save; }
    QComboBox *cbbModel() const { return m_model; }
    QPushButton *btnModify() const { return m_modify; }
    QPlainTextEdit *mmoLog() const { return m_log; }
    PdaPrintServer *server() const { return m_server; }
    const PdaRequestQueue &queue() const { return m_queue; }
    const PdaBillData &bill() const { return m_bill; }

    void IniForm() override;
    bool CanPrint() override;
    void SetReportVariables(report::ReportData &report) override;

    void Save();
    void Modify();
    // One request: `line` is the kind digit and the bill number; in design mode the
    // template opens in the designer over the bill instead of printing.
    void ProcessRequest(const QString &line, bool design);

private:
    Status startServer(const QString &ip, const QString &port);
    void stopServer();
    void printQueued();
    Status PrintTemplate(const PdaBillKind &kind, bool design);
    void log(const QString &line);

    PdaPrintServer *m_server;
    QTimer *m_timer;
    PdaRequestQueue m_queue;
    PdaBillData m_bill;
    PrintOutput m_output;
    // A request waits while another is printed or a template designed.
    bool m_busy = false;
    QLineEdit *m_ip;
    QLineEdit *m_port;
    QPushButton *m_save;
    QComboBox *m_model;
    QPushButton *m_modify;
    QPlainTextEdit *m_log;
};

} // namespace tvx::reports
