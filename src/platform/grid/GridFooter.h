#pragma once

#include <QWidget>

namespace tvx::grid {

class FooterTotals;
class GridTableView;

// The footer row under a grid's table: one cell under each visible column, aligned with
// the titles as the columns scroll, move and resize; frozen columns keep their place.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    GridFooter(GridTableView *view, const FooterTotals *totals, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GridTableView *m_view;
    const FooterTotals *m_totals;
};

} // namespace tvx::grid
