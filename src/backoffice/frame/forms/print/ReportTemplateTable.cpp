/*
 * Builds the template tables, reads a module's templates and writes them into the table. The
 * caller chooses titles and widths, but ShowReportRows fills column 0 with the name and column 1
 * with the default flag, so a table made for it needs these two columns in that order.
 */
#include "backoffice/frame/forms/print/ReportTemplateTable.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "shared/routines/MessageBoxes.h"

#include <QHeaderView>
#include <QTableWidget>

namespace tvx::frame {

QTableWidget *NewReportTable(QWidget *parent, const QString &objectName, const QList<QPair<QString, int>> &columns)
{
    auto *table = new QTableWidget(0, int(columns.size()), parent);
    table->setObjectName(objectName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    for (int c = 0; c < columns.size(); ++c) {
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[c].first));
        table->setColumnWidth(c, columns[c].second);
    }
    return table;
}

QList<ReportTemplateRow> ReadModuleReports(const QString &moduleNo)
{
    if (!DMFM().hasConnection())
        return {};
    auto rows = ListModuleReports(DMFM().PADOConnetion1(), moduleNo);
    if (!rows) {
        ShowErrorBox(rows.error());
        return {};
    }
    return *rows;
}

void ShowReportRows(QTableWidget &table, const QList<ReportTemplateRow> &rows, const QString &yes, const QString &no)
{
    table.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        table.setItem(r, 0, new QTableWidgetItem(rows[r].reportName));
        table.setItem(r, 1, new QTableWidgetItem(rows[r].sysDefault(yes, no)));
    }
    // An empty list has no cell to make current, so callers must expect a current row of -1.
    if (!rows.isEmpty())
        table.setCurrentCell(0, 0);
}

} // namespace tvx::frame
