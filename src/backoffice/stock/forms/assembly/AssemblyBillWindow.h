#pragma once

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/stock/rules/assembly/AssemblyBills.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace tvx::stock {

// The window the assembly and the split bill share: the assembled goods with its colour,
// size, quantity and cost in the header, its components as lines filled when the goods is
// chosen and scaled with the header quantity.
class AssemblyBillWindow : public frame::TfrmRootOrderBill {
    Q_OBJECT
public:
    AssemblyBillWindow(AssemblyBill which, QWidget *parent);

    QLineEdit *suidbGoodsName() const { return m_goodsName; }
    QToolButton *suitbGoodsName() const { return m_goodsButton; }
    QLineEdit *suidbQuantity() const { return m_quantity; }
    QComboBox *cmbColor() const { return m_colors; }
    QComboBox *cmbSize() const { return m_sizes; }

    // The goods typed (a name or code of an assembled goods), or picked among them when none
    // is typed or none matches.
    void PickCombineGoods();

protected:
    Status ValidateBill(bills::BillDocument &bill) override;
    bills::PostingHooks Postings() const override;
    void BillOpened() override;
    void WireLineEvents() override;

private:
    void useGoods(const db::DataSet &goods);
    void MasterQuantityChanged();
    void LoadColorSizeLists();
    void colorSizeChosen(QComboBox *box, const QString &field);
    void totalsChanged();

    AssemblyBill m_which;
    QLineEdit *m_goodsName;
    QToolButton *m_goodsButton;
    QLineEdit *m_quantity;
    QComboBox *m_colors;
    QComboBox *m_sizes;
    double m_oldQuantity = 0;  // the header quantity the lines are scaled to
    bool m_linesHooked = false;
};

} // namespace tvx::stock
