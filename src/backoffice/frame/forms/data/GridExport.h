#pragma once

class QWidget;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

// How the chosen file name gets its extension. The query windows always append ".xls", so
// that "x.xls" is written as "x.xls.xls" as their operators have always found it.
enum class XlsSuffix { WhenMissing, Always };

// "Export" of a list window: asks for an .xls file, then writes what the grid shows there; a
// failure with rows to write is reported, an empty list has said so already.
void ExportGridAskingForFile(const grid::DataGrid &grid, QWidget *owner, XlsSuffix suffix = XlsSuffix::WhenMissing);

} // namespace tvx::frame
