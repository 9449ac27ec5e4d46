/*
 * Searches the rows of a model as a ring, testing the display text of the given columns row by
 * row.
 */
#include "platform/grid/GridFind.h"

#include <QAbstractItemModel>

namespace tvx::grid {

int FindRow(const QAbstractItemModel &model, const QList<int> &columns, const QString &text, int current,
            Qt::CaseSensitivity sensitivity)
{
    const int rows = model.rowCount();
    if (text.isEmpty() || rows == 0)
        return -1;
    // A current row out of range becomes -1, so the search begins at row 0. With 5 rows and
    // current 3 the order is 4, 0, 1, 2, 3.
    const int start = current < 0 || current >= rows ? -1 : current;
    for (int step = 1; step <= rows; ++step) {
        const int row = (start + step) % rows;
        for (int column : columns)
            if (model.index(row, column).data(Qt::DisplayRole).toString().contains(text, sensitivity))
                return row;
    }
    return -1;
}

} // namespace tvx::grid
