#pragma once

#include "backoffice/bills/rules/BillBrowsing.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/bills/rules/BillLogTexts.h"
#include "backoffice/bills/rules/BillStateChange.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"

#include <QList>
#include <QString>

#include <memory>

class QFormLayout;
class QLabel;
class QLineEdit;
class QToolBar;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

// The window of one bill: a header panel, the line grid and a toolbar whose actions follow
// the state (1 adding, 2 editing, 3 browsing) and then the operator's rights. The rows and
// their writes are a bills::BillDocument; the window shows what the routines return.
class TfrmRootOrder : public TfrmRootMDI {
    Q_OBJECT
public:
    enum EditState { Adding = 1, Editing = 2, Browsing = 3 };

    explicit TfrmRootOrder(QWidget *parent = nullptr);
    ~TfrmRootOrder() override;

    int intEdit() const { return m_state; }
    void SetsuiToolar(int state);

    bills::BillDocument &bill() { return *m_bill; }
    grid::DataGrid *dbgDetail() const { return m_grid; }
    QToolBar *suitbHead() const { return m_toolbar; }
    QLineEdit *dbOrderNo() const { return m_orderNo; }
    // The stamps: audited, a red reversal copy, reversed.
    QLabel *imgCheck() const { return m_imgCheck; }
    QLabel *imgRed() const { return m_imgRed; }
    QLabel *imgHasRed() const { return m_imgHasRed; }

    void IniForm() override;
    bool CanPrint() override;
    // Prints the bill's lines without the padding rows, padded again afterwards.
    void PrintFromMenu(QAction *item) override;
    // Besides the operator: the colour/size rows ("frDBDataSet2") and the amount in
    // capitals ("ChangeToCh").
    void SetReportVariables(report::ReportData &report) override;
    // Opens the stored bill (an empty number: no bill); a failure is shown.
    bool OpenBill(const QString &orderNo);

    // The toolbar's operations, as the user runs them.
    void Add();
    void Modify();
    void Cancel();
    void Save();
    void DeleteOrder();
    void DeleteLine();
    void Check();
    void UnCheck();
    void Red();
    void Copy();
    void Browse(bills::BrowseStep step);
    void Export();

    // An editor of the header panel showing `field`; read-only while browsing. `beside` (a
    // picker's button) goes to its right.
    QLineEdit *addHeaderEditor(const QString &caption, const QString &field, bool alwaysReadOnly = false,
                               QWidget *beside = nullptr);
    // A row of the header panel that is no editor of a column (option boxes, figures).
    void addHeaderRow(const QString &caption, QWidget *widget);
    // Shows the header's values in its editors again, after code changed them.
    void showHeader();

signals:
    // The operator typed `text` into the header editor of `field` (the header holds it now).
    void headerFieldEdited(const QString &field, const QString &text);

protected:
    // Called by a concrete bill at creation: tables, keys and series of its kind.
    void setBillKind(bills::BillKind kind);
    // The bill's own checks and postings.
    virtual Status ValidateBill(bills::BillDocument &bill);
    virtual bills::PostingHooks Postings() const;
    // After a bill or an empty bill was opened in the window.
    virtual void BillOpened();
    // "Search": every bill opens its own pick dialog of stored bills.
    virtual void QueryBills();
    void closeEvent(QCloseEvent *event) override;

private:
    struct HeaderEditor {
        QLineEdit *edit;
        QString field;
        bool alwaysReadOnly;
    };
    void buildToolbar();
    void applyAuditState();
    void updateFooters();
    // Shows the box and the log entry of a state change; false unless it was done.
    bool reportStateChange(bills::BillEvent event, const Status &done);
    void logDone(bills::BillEvent event);
    void logFailed(bills::BillEvent event, const QString &reason);
    bool openFailed(const Status &st);

    std::unique_ptr<bills::BillDocument> m_bill;
    int m_state = Browsing;
    QToolBar *m_toolbar;
    QFormLayout *m_headerLayout;
    QLineEdit *m_orderNo;
    QLabel *m_imgCheck;
    QLabel *m_imgRed;
    QLabel *m_imgHasRed;
    grid::DataGrid *m_grid;
    QList<HeaderEditor> m_editors;
    bool m_gridBuilt = false;
    QString m_openBillNo;  // the drill-down's bill, opened at the first show
};

} // namespace tvx::frame
