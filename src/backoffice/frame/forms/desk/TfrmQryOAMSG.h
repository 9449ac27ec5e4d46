#pragma once

#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "platform/db/DataSet.h"

class QDateEdit;
class QLabel;
class QLineEdit;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

// "Query OA Message": the internal messages sent in a period, by sender and receiver name.
// It opens on the current month of the server's date.
class TfrmQryOAMSG : public TfrmRootMDI {
    Q_OBJECT

public:
    explicit TfrmQryOAMSG(QWidget *parent = nullptr);
    ~TfrmQryOAMSG() override;

    void IniForm() override;
    // "Search": reopens the list with the period and names of the quick filter.
    bool Search();

    db::DataSet &dtsReport() { return m_rows; }
    grid::DataGrid *dbgReport() const { return m_grid; }
    QDateEdit *dtBeginDate() const { return m_begin; }
    QDateEdit *dtEndDate() const { return m_end; }
    QLineEdit *suiedtSupplierCode() const { return m_sender; }
    QLineEdit *suiEdit1() const { return m_receiver; }
    QLabel *lblExplain() const { return m_explain; }

private:
    QString explanation() const;

    db::DataSet m_rows;
    grid::DataGrid *m_grid;
    QDateEdit *m_begin;
    QDateEdit *m_end;
    QLineEdit *m_sender;
    QLineEdit *m_receiver;
    QLabel *m_explain;
    QString m_reportSql;
};

} // namespace tvx::frame
