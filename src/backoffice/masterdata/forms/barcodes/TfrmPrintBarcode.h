#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/DataSet.h"

#include <QFileDialog>

class QLineEdit;
class QPushButton;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::masterdata {

// "Bar Code": the barcode labels to print, export to a worksheet or write as text files for
// outside label software. The opener names a goods (strGoodsNo), or a bill's detail and
// colour/size tables and number, before showing it; the main menu opens it empty.
class TfrmPrintBarcode : public frame::TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmPrintBarcode(QWidget *parent = nullptr);
    ~TfrmPrintBarcode() override;

    QString strGoodsNo;
    QString strBTableDetail;
    QString strBTableDetailCS;
    QString strBOrderNo;

    void IniForm() override;
    // "Choose Goods": the goods whose code is typed in the box beside it, else the goods
    // picker, from which every marked goods is taken.
    void ChooseGoods();
    void DeleteRow();     // "Del Row"
    void Export();        // "Export"
    void ExportText();    // "Export(Text)"
    // The labels print through the module's templates: one label per copy, sorted by
    // barcode; nothing without labels.
    bool CanPrint() override { return true; }
    void PrintFromMenu(QAction *item) override;
    // The labels as printed: every row Num times, sorted by barcode.
    db::DataSet PrintData() const;

    db::DataSet &dtsList() { return m_list; }
    grid::DataGrid *dbgList() const { return m_grid; }
    QLineEdit *edtGoods() const { return m_goods; }
    QFileDialog *sdgExcel() const { return m_excelDialog; }
    QFileDialog *sdgText() const { return m_textDialog; }

private:
    void showList();
    void addGoodsLabels(const QString &goodsNo);
    // False, after showing why, when the row being edited cannot be posted.
    bool postPendingEdit();

    // The list as loaded and added to; the grid edits a copy, so changes made there stay in
    // the window until the list is reloaded.
    db::DataSet m_stored;
    db::DataSet m_list;
    grid::DataGrid *m_grid;
    QLineEdit *m_goods;
    db::DataSet m_printData;
    QPushButton *m_print;
    QFileDialog *m_excelDialog;
    QFileDialog *m_textDialog;
};

} // namespace tvx::masterdata
