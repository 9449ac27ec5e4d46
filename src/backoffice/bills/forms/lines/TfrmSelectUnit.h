#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/DataSet.h"

#include <QStringList>

namespace tvx::grid {
class DataGrid;
}

namespace tvx::bills {

// "Choose unit": the units of a line's goods in one read-only column; a double click or Enter
// on a row chooses it and closes. Closing otherwise chooses nothing.
class TfrmSelectUnit : public frame::TfrmRootDialog {
    Q_OBJECT
public:
    explicit TfrmSelectUnit(const QStringList &units, QWidget *parent = nullptr);
    ~TfrmSelectUnit() override;

    bool blnSelect() const { return m_chosen; }
    QString strSelectValue() const { return m_value; }
    grid::DataGrid *dbgSelectUnit() const { return m_grid; }

protected:
    // A helper window of the bills: the bill window checked the rights already.
    void LoadUserRights() override {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose();

    db::DataSet m_units;
    grid::DataGrid *m_grid;
    bool m_chosen = false;
    QString m_value;
};

} // namespace tvx::bills
