#pragma once

#include "backoffice/bills/rules/colorsize/CSQuantityMatrix.h"
#include "backoffice/frame/forms/base/TfrmRootDialog.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tvx::db {
class Connection;
class DataSet;
}
namespace tvx::frame {
struct LoginContext;
}

namespace tvx::bills {

class CSMatrixModel;

// What the caller of the matrix sets before showing it.
struct CSShowSetup {
    int intState = 0;             // 0 view only, 1 adding a bill, 2 editing one
    bool blnStockVisible = false; // the stock matrix below the quantities
    QString strOrderNo;           // written into new colour/size rows
    int intSerailNo = 0;          // the line whose rows are shown
    QString strGoodsNo;
    QString strStoreNo;           // warehouse of the stock matrix; empty: all of them
    db::DataSet *dtsCSDetail = nullptr; // the caller's colour/size rows, not owned
    QString strFieldName;         // the field shown and written; empty: Quantity
};

// The colour x size quantities of one goods line, with its stock per colour and size and the
// photo of the colour of the current cell. OK writes the cells into the caller's rows and
// gives the grand total; Cancel and Esc change nothing.
class TfrmCSShowForm : public frame::TfrmRootDialog {
    Q_OBJECT
public:
    TfrmCSShowForm(db::Connection &connection, const frame::LoginContext &login, CSShowSetup setup,
                   QWidget *parent = nullptr);
    ~TfrmCSShowForm() override;

    // Reads the goods' colours, sizes and stock and fills the matrices; run before showing.
    Status LoadMatrix();

    bool blnOK() const { return m_ok; }
    double dblTotalQty() const { return m_total; }
    const CSQuantityMatrix &matrix() const { return m_matrix; }

    QTableView *grdEditQty() const { return m_grdEditQty; }
    QTableView *grdStock() const { return m_grdStock; }
    QCheckBox *chkSizeHor() const { return m_chkSizeHor; }
    QCheckBox *CheckBox1() const { return m_checkBox1; }
    QCheckBox *CheckBox2() const { return m_checkBox2; }
    QPushButton *btnOK() const { return m_btnOK; }
    QLabel *Image1() const { return m_image1; }

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    void btnOKClick();
    void chkSizeHorClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void moveBoth(int column, int row);
    bool moveByKey(QTableView *grid, int key);
    void ShowColorPhoto();

    db::Connection &m_connection;
    const frame::LoginContext &m_login;
    CSShowSetup m_setup;
    CSQuantityMatrix m_matrix;
    CSQuantityMatrix m_stock;
    CSMatrixModel *m_matrixModel;
    CSMatrixModel *m_stockModel;
    QTableView *m_grdEditQty;
    QTableView *m_grdStock;
    QWidget *m_pnlStock;
    QWidget *m_pnlPhoto;
    QLabel *m_image1;
    QCheckBox *m_chkSizeHor;
    QCheckBox *m_checkBox1;
    QCheckBox *m_checkBox2;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
    bool m_ok = false;
    double m_total = 0;
};

} // namespace tvx::bills
