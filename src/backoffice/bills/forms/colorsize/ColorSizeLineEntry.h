#pragma once

#include "backoffice/bills/rules/colorsize/DetailShow.h"
#include "platform/db/DataSet.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace tvx::frame {
class TfrmRootOrderBill;
}

namespace tvx::bills {

// The colour/size side of a goods bill window: Enter or a double click on the quantity of a
// colour/size goods opens its matrix (TfrmCSShowForm) and its grand total becomes the line's
// quantity; plain goods keep their "001" row; the "Color Size" toolbar button switches the
// detail grid between the lines and the lines spread across sizes or colours.
class ColorSizeLineEntry : public QObject {
    Q_OBJECT
public:
    explicit ColorSizeLineEntry(frame::TfrmRootOrderBill &window);

    // After a bill was opened: the line hook is in place and the display mode applies again.
    void BillOpened();

    // The matrix of the current line, showing and writing `fieldName`; state 0 views only.
    // False when it was not shown or not confirmed.
    bool ShowColorSizeForm(const QString &fieldName, int state);

    CSDisplayMode intShow() const { return m_mode; }
    void showMode(CSDisplayMode mode);
    const db::DataSet &dtsDetailShow() const { return m_show; }

    QAction *mnuSizeHorizontal() const { return m_sizeAcross; }
    QAction *mnuColorHorizontal() const { return m_colorAcross; }
    QAction *mnuTotalColorSize() const { return m_summary; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The line's quantity cell is the matrix's when the line holds a colour/size goods.
    bool opensMatrix(int row, int column) const;
    // "Summary Display": the lines again, row deletion off until editing starts.
    void showSummary();
    // The lines in the grid, editable while the bill is written.
    void showLines();

    frame::TfrmRootOrderBill &m_window;
    QMenu *m_menu;
    QAction *m_button;
    QAction *m_sizeAcross;
    QAction *m_colorAcross;
    QAction *m_summary;
    CSDisplayMode m_mode = CSDisplayMode::Summary;
    db::DataSet m_show;
    bool m_linesHooked = false;
};

} // namespace tvx::bills
