#pragma once

#include <QString>

namespace tvx::grid {

// One column of a data grid, as the data dictionary describes it.
struct GridColumn {
    QString field;          // field of the data set; a column without one stays empty
    QString caption;        // "Top|Sub" gives titles on two levels, grouped over adjacent columns
    int width = 0;          // pixels; below 1 the column is DefaultWidth wide
    bool visible = true;
    bool readOnly = false;
    bool hasButton = false; // an ellipsis button in the current cell that opens a picker
    int tag = 0;            // the column's dictionary row (SerialNo)

    static constexpr int DefaultWidth = 90;
    int shownWidth() const { return width < 1 ? DefaultWidth : width; }
};

} // namespace tvx::grid
