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
    bool checkBox = false;  // a field holding a flag: 0 (or null) unchecked, else checked
    int tag = 0;            // the column's dictionary row (SerialNo)
    // A width nobody chose for this grid (none, or the designer's): the grid widens the
    // column to its caption and first rows, until the operator sizes it himself.
    bool fitContents = false;

    static constexpr int DefaultWidth = 90;
    // Widening stops here, so that a long memo does not push every other column away.
    static constexpr int MaxFittedWidth = 320;
    int shownWidth() const { return width < 1 ? DefaultWidth : width; }
};

} // namespace tvx::grid
