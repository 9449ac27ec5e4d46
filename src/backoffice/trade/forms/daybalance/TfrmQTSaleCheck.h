#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/DataSet.h"

namespace tvx::grid {
class DataGrid;
}

namespace tvx::trade {

// "Minus goods lsit": the goods whose stock the waiting POS sales would drive below zero.
class TfrmQTSaleCheck : public frame::TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmQTSaleCheck(QWidget *parent = nullptr);

    grid::DataGrid *grid() const { return m_grid; }
    const db::DataSet &rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openList();

    db::DataSet m_rows;
    grid::DataGrid *m_grid;
};

} // namespace tvx::trade
