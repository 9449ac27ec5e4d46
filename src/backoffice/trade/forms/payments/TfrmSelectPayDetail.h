#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/posting/TradeSide.h"
#include "platform/db/DataSet.h"
#include "shared/routines/SqlCondition.h"

#include <QList>
#include <QString>

class QLineEdit;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::trade {

// The modal list of one supplier's unpaid bills (the receipt bill's twin lists one client's
// unreceived bills) from which a payment imports its lines. It opens on the last fifteen
// days; "Search" takes a date range and a bill-number fragment, "Advanced search" the
// filter dialog; either keeps the party's open-bill condition. Several rows can be chosen;
// "Select" or a double click closes it with them.
class TfrmSelectPayDetail : public frame::TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmSelectPayDetail(QWidget *parent = nullptr);
    ~TfrmSelectPayDetail() override;

    // The party whose bills are listed; set before exec().
    QString SupplierNo;

    // The open bills shown and the rows chosen by "Select" (empty: nothing chosen).
    const db::DataSet &openBills() const { return m_rows; }
    const QList<int> &chosenRows() const { return m_chosen; }

    grid::DataGrid *dbgMain() const { return m_grid; }
    QLineEdit *dbtBeginDate() const { return m_beginDate; }
    QLineEdit *dbtEndDate() const { return m_endDate; }
    QLineEdit *edtOrderNo() const { return m_orderNoPart; }

    // The picker never checks the right to view: any operator allowed into the bill may
    // choose its open bills.
    void LoadUserRights() override;
    void IniForm() override;

    void Query();          // "Search"
    void AdvancedSearch(); // "Advanced search"
    void Export();
    void Choose();         // "Select" and a double click

protected:
    TfrmSelectPayDetail(posting::TradeSide side, QWidget *parent);

private:
    void openRows(const frame::SqlCondition &condition);

    posting::TradeSide m_side;
    frame::SqlCondition m_where;
    QString m_sql;
    db::DataSet m_rows;
    QList<int> m_chosen;
    QLineEdit *m_beginDate;
    QLineEdit *m_endDate;
    QLineEdit *m_orderNoPart;
    grid::DataGrid *m_grid;
};

// The customer receipt bill's list of a client's unreceived bills; its party goes into the
// same field.
class TfrmSelectReciveDetail : public TfrmSelectPayDetail {
    Q_OBJECT

public:
    explicit TfrmSelectReciveDetail(QWidget *parent = nullptr);
};

} // namespace tvx::trade
