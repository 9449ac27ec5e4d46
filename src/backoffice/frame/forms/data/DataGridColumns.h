#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

// The grid side of the dictionary columns of a key (DataNo).

// Rebuilds the grid's columns from the key's XTSqlField rows. A key without rows leaves the
// grid's columns exactly as they were; false then.
bool initDbGrid(grid::DataGrid &grid, const QString &dataNo);

// "Save interface": stores the order and widths the grid shows now (system administrator
// only) and keeps the grid's columns in step with the renumbered rows.
void SaveGridColumns(grid::DataGrid &grid, const QString &dataNo);

// "Set columns" of a window: the column-settings dialog opened on the key, for the system
// administrator only. The open grid keeps its columns; the new ones show at the next opening.
void ShowColumnSettings(QWidget *owner, const QString &dataNo);

// Gives the grid a pop-up menu with "Save interface" and the settings item captioned
// `setColumnsCaption`, both for the key that `dataNo` names when the item is chosen.
void AddGridColumnMenu(grid::DataGrid &grid, QWidget *owner, std::function<QString()> dataNo,
                       const QString &setColumnsCaption);

} // namespace tvx::frame
