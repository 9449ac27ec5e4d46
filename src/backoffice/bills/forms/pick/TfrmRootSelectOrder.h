#pragma once

#include "backoffice/bills/rules/pick/BillPickConditions.h"
#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/DataSet.h"
#include "shared/routines/SqlCondition.h"

#include <QString>

class QComboBox;
class QLineEdit;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::bills {

// The modal dialog in which a bill window picks a bill of one kind: its stored bills for
// "Search", or the source bill a new bill is made from. It lists the bills of the list SQL
// (MDataSQL) by bill-date range, audit state and bill-number fragment, or by the advanced
// filter, and shows the lines (DDataSQL) of the bill under the cursor. Subclasses name
// their dictionary keys and caption.
//
// The caller creates it, sets WhereStr, runs exec() and reads OrderNo: empty means that
// nothing was chosen. The dialog applies no view rights of its own.
class TfrmRootSelectOrder : public frame::TfrmRootDialog, private db::DataSetObserver {
    Q_OBJECT

public:
    explicit TfrmRootSelectOrder(QWidget *parent = nullptr);
    ~TfrmRootSelectOrder() override;

    // The caller's condition on the list SQL (its bill table is a), written by the calling
    // code with its values as parameters; empty lists every bill. One with "CheckFlag=1"
    // fixes the state to audited bills.
    const frame::SqlCondition &WhereStr() const { return m_where; }
    void setWhereStr(frame::SqlCondition where) { m_where = std::move(where); }
    // The chosen bill's number; empty when nothing was chosen.
    const QString &OrderNo() const { return m_orderNo; }
    // How the last advanced filter reads to the operator.
    const QString &ExplainWhere() const { return m_explainWhere; }
    const QString &MainSQL() const { return m_mainSql; }
    const QString &DetailSQL() const { return m_detailSql; }

    db::DataSet &dtsMain() { return m_main; }
    db::DataSet &dtsDetail() { return m_detail; }
    grid::DataGrid *dbgMain() const { return m_mainGrid; }
    grid::DataGrid *dbgDetail() const { return m_detailGrid; }
    QLineEdit *dbtBeginDate() const { return m_beginDate; }
    QLineEdit *dbtEndDate() const { return m_endDate; }
    QLineEdit *edtOrderNo() const { return m_orderNoPart; }
    QComboBox *suicmbStatus() const { return m_status; }

    // The dialog never checks the right to view: it opens for every operator.
    void LoadUserRights() override;
    void IniForm() override;
    // The state the drop-down asks for; every state while it is hidden.
    PickState ChosenState() const;

    void Query();          // "Search"
    void Choose();         // "Select", a double click or Enter on a bill
    void AdvancedSearch(); // "Advanced search"
    void Export();
    void Exit();

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    void currentRowChanged(int) override { showLines(); }
    // Reopens the list; a failure is shown and leaves it empty.
    void openList(const Result<frame::SqlCondition> &condition);
    void showLines();
    QString currentOrderNo() const;

    frame::SqlCondition m_where;
    QString m_orderNo;
    QString m_explainWhere;
    QString m_mainSql;
    QString m_detailSql;
    db::DataSet m_main;
    db::DataSet m_detail;
    QLineEdit *m_beginDate;
    QLineEdit *m_endDate;
    QLineEdit *m_orderNoPart;
    QComboBox *m_status;
    grid::DataGrid *m_mainGrid;
    grid::DataGrid *m_detailGrid;
};

} // namespace tvx::bills
