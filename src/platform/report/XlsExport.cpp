/*
 * Exports the data of a prepared report as one sheet, without page layout. Lines of the master and
 * detail bands become rows in report order, the page header of the first page supplies the column
 * titles, and lines of the other bands are left out. writeSheet() then asks for the cells one by
 * one through a callback.
 */
#include "platform/excel/SheetWriting.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportTable.h"

#include <algorithm>

namespace tvx::report {

Status writeXls(const PreparedReport &report, const QString &fileName)
{
    QStringList titles;
    QList<ReportTable::Line> rows;
    for (ReportTable::Line &line : ReportTable::lines(report)) {
        // Headers repeated on later pages are skipped, and of several header lines on page 0 the
        // first one with cells wins.
        if (line.band == BandKind::PageHeader && line.page == 0 && titles.isEmpty()) {
            for (const PreparedItem *cell : line.cells)
                titles.append(cell->text);
        } else if (line.band == BandKind::MasterData || line.band == BandKind::DetailData) {
            // Only the line is moved. Its cells are pointers, still used after this loop, when the
            // list from lines() is gone.
            rows.append(std::move(line));
        }
    }
    qsizetype columns = titles.size();
    // The widest line sets the width: 5 titles and a row of 7 cells give 7 columns.
    for (const ReportTable::Line &row : rows)
        columns = std::max(columns, row.cells.size());
    return excel::writeSheet(fileName, QStringLiteral("GBK"), titles, int(rows.size()), int(columns),
                             [&](int row, int column) -> excel::SheetCell {
                                 const auto &cells = rows.at(row).cells;
                                 // Rows shorter than the sheet are filled up with empty texts.
                                 if (column >= cells.size())
                                     return {QMetaType::QString, QString()};
                                 // A masked number (hidden costs) goes out as its mask.
                                 const PreparedItem &cell = *cells.at(column);
                                 // Numbers keep their type, so the sheet can calculate with them;
                                 // other values go out as printed.
                                 if (grid::format::isNumberType(cell.value.typeId()) &&
                                     !grid::format::isMask(report.object(cell.object).format))
                                     return {cell.value.typeId(), cell.value};
                                 return {QMetaType::QString, cell.text};
                             });
}

} // namespace tvx::report
