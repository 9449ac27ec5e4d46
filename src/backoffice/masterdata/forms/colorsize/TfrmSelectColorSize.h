#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/DataSet.h"

#include <QString>

namespace tvx::grid {
class DataGrid;
}

namespace tvx::masterdata {

// "Choose Color-size": picks one colour (intType 1) or size (any other value) of a group.
// Nothing chosen leaves strCSNo "aaaa" and the name empty; a group without members closes
// the dialog at once.
class TfrmSelectColorSize : public frame::TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmSelectColorSize(QWidget *parent = nullptr);
    ~TfrmSelectColorSize() override;

    int intType = 1;
    QString strGroupNo;
    QString strGoodsName;
    QString strCSNo;
    QString strCode;
    QString strColorSizeName;

    grid::DataGrid *dbgColorSize() const { return m_grid; }
    void IniForm() override;

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    void choose();

    db::DataSet m_rows;
    grid::DataGrid *m_grid;
};

} // namespace tvx::masterdata
