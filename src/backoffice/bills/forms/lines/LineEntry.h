#pragma once

#include "backoffice/bills/rules/lines/GoodsLine.h"
#include "backoffice/bills/rules/lines/LineArithmetic.h"

#include <QObject>

#include <memory>

class QAction;

namespace tvx::db {
class DataSet;
class FieldHandlers;
}
namespace tvx::frame {
class TfrmRootOrder;
}

namespace tvx::bills {

// The line entry of a goods bill window: the arithmetic bound to the lines' columns, goods
// typed as a name, code or barcode or picked in the goods picker, the unit picker, the
// whole-bill discount ("Discount", Ctrl+D) and cost columns masked for operators without
// "CostPriceView". A quantity typed into the line of a colour/size goods is refused: the
// matrix takes it.
class LineEntry : public QObject {
    Q_OBJECT
public:
    explicit LineEntry(frame::TfrmRootOrder &window);
    ~LineEntry() override;

    // After the lines (re)opened: binds the handlers of the columns the lines have.
    void linesOpened();

    // One goods of the goods picker (WParam the goods number, LParam 1 more follow, 2 last).
    void GoodsSelected(qint64 wParam, int lParam);
    // The whole-bill discount, while the bill can be saved.
    void NAllDiscountClick();
    // The Unit column's button: clears the unit, which opens the unit picker.
    void UnitButtonClick();

    double fltNAllDiscount() const { return m_discount; }
    QAction *discountAction() const { return m_discountAction; }
    LineArithmetic *arithmetic() const { return m_arithmetic.get(); }
    // What filling a line of this bill reads: its header, colour/size rows and price options.
    GoodsLineSources goodsLineSources();

signals:
    // The current line was filled with a goods (typed, scanned or picked).
    void goodsLineFilled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    db::DataSet &lines();
    void goodsNameChanged(const QString &field);
    void unitChanged();
    // Fills the current line; a failure is shown and leaves the line as it was.
    bool fill(const db::DataSet &goods, const QString &barCode);
    bool refusesTypedQuantity();

    frame::TfrmRootOrder &m_window;
    db::DataSet *m_boundLines = nullptr;
    std::unique_ptr<db::FieldHandlers> m_handlers;
    std::unique_ptr<LineArithmetic> m_arithmetic;
    QAction *m_discountAction;
    double m_discount = 0;
    bool m_picked = false;  // the goods picker reported a goods
};

inline const char *const MatrixQuantityText = "Double click or press[Enter] to input quantity!";

} // namespace tvx::bills
