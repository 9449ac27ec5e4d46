#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "platform/db/DataSet.h"

class QToolBar;

namespace tvx::frame {
class RecordBinding;
}
namespace tvx::grid {
class DataGrid;
}

namespace tvx::frontdesk {

// "Chose the pos bill": lists the POS bills with the lines of the one marked, and answers
// with the bill chosen.
class TfrmSelectQTSaleORder : public frame::TfrmRootDialog, private db::DataSetObserver {
    Q_OBJECT

public:
    explicit TfrmSelectQTSaleORder(QWidget *parent = nullptr);
    ~TfrmSelectQTSaleORder() override;

    void IniForm() override;
    // The bill chosen; empty when none was.
    const QString &OrderNo() const { return m_orderNo; }
    void clearOrderNo() { m_orderNo.clear(); }
    db::DataSet &bills() { return m_bills; }
    void Choose();

private:
    void currentRowChanged(int) override { showLines(); }
    void dataSetReset() override { showLines(); }
    void showLines();

    QString m_orderNo;
    db::DataSet m_bills;
    db::DataSet m_lines;
    grid::DataGrid *m_billGrid;
    grid::DataGrid *m_lineGrid;
};

// "Front-POS bill": one sale bill of the cash desks at a time, read-only. A bill that the
// daily balance has not yet taken may be deleted.
class TfrmQTSaleOrder : public frame::TfrmRootMDI {
    Q_OBJECT

public:
    explicit TfrmQTSaleOrder(QWidget *parent = nullptr);
    ~TfrmQTSaleOrder() override;

    void IniForm() override;
    // Shows the bill with that number (nothing when it is empty or gone).
    void ReloadBill(const QString &orderNo);
    const QString &MTableIDValue() const { return m_orderNo; }
    db::DataSet &header() { return m_header; }
    db::DataSet &lines() { return m_lines; }

    void Query();
    void Delete();

private:
    QString m_orderNo;
    db::DataSet m_header;
    db::DataSet m_lines;
    frame::RecordBinding *m_binding;
    QToolBar *m_toolbar;
    grid::DataGrid *m_grid;
};

} // namespace tvx::frontdesk
