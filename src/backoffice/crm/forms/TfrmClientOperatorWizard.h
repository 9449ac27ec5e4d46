#pragma once

#include "backoffice/crm/rules/ClientSharing.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "platform/db/DataSet.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::crm {

// The two-step window that shares clients with further operators or transfers them: find and
// mark the clients, then choose the destination operators and give the reason. Each change is
// logged per client and operator; a run is one transaction.
class TfrmClientOperatorWizard : public frame::TfrmRootMDI {
    Q_OBJECT

public:
    TfrmClientOperatorWizard(OperatorChange kind, QWidget *parent = nullptr);
    ~TfrmClientOperatorWizard() override;

    void IniForm() override;

    // First page
    QLineEdit *edtClientCode() const { return m_code; }
    QLineEdit *edtClientName() const { return m_name; }
    QLineEdit *edtClientType() const { return m_type; }
    QComboBox *cmbLevel() const { return m_level; }
    QComboBox *cmbSource() const { return m_source; }
    QComboBox *cmbState() const { return m_state; }
    QComboBox *cmbOperator() const { return m_operator; }
    QGroupBox *grpOperator() const { return m_operatorGroup; }
    db::DataSet &dtsClients() { return m_clients; }
    void Search();
    void ChooseAll(bool chosen);
    void Next();
    // Second page
    QStackedWidget *pages() const { return m_pages; }
    db::DataSet &dtsAvailable() { return m_available; }
    db::DataSet &dtsChosen() { return m_chosen; }
    QPlainTextEdit *memReason() const { return m_reason; }
    void MoveOperatorRow(bool toChosen);
    void MoveAllOperatorRows(bool toChosen);
    // "OK" / "完  成"
    void Finish();

private:
    QWidget *findPage();
    QWidget *operatorPage();
    void fillChoice(QComboBox *choice, const QString &sql);
    ChangeOperator sourceOperator() const;

    OperatorChange m_kind;
    QStackedWidget *m_pages;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_type = nullptr;
    QComboBox *m_level = nullptr;
    QComboBox *m_source = nullptr;
    QComboBox *m_state = nullptr;
    QComboBox *m_operator = nullptr;
    QGroupBox *m_operatorGroup = nullptr;
    grid::DataGrid *m_clientGrid = nullptr;
    grid::DataGrid *m_availableGrid = nullptr;
    grid::DataGrid *m_chosenGrid = nullptr;
    QPlainTextEdit *m_reason = nullptr;
    db::DataSet m_clients;
    db::DataSet m_available;
    db::DataSet m_chosen;
    bool m_admin = false;
};

// "Share Client Data"
class TfrmShareClient : public TfrmClientOperatorWizard {
    Q_OBJECT
public:
    explicit TfrmShareClient(QWidget *parent = nullptr);
};

// "Transfer Client Data"
class TfrmMoveClient : public TfrmClientOperatorWizard {
    Q_OBJECT
public:
    explicit TfrmMoveClient(QWidget *parent = nullptr);
};

} // namespace tvx::crm
