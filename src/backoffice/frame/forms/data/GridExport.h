#pragma once

class QWidget;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

// "Export" of a list window: asks for an .xls file, then writes what the grid shows there; a
// failure with rows to write is reported, an empty list has said so already.
void ExportGridAskingForFile(const grid::DataGrid &grid, QWidget *owner);

} // namespace tvx::frame
