#pragma once

#include "platform/db/Result.h"
#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QString>

#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

// The print templates of the modules, rows of XTReport: ReportNo is given by the database,
// ModuleNo is the window's module, Report holds the template in the same bytes as a .frf
// file. Rows with IsDefault 1 come with the template book; they may be designed but keep
// their names and stay. Templates are checked whenever they are read, so a damaged or
// foreign template is refused with its reason and never stored.
struct ReportTemplateRow {
    int reportNo = 0;
    QString reportName;
    QString moduleNo;
    int isDefault = 0;  // Null reads as 0

    bool isSystem() const { return isDefault == 1; }
    // `yes` for any flag but 0, as the template lists show it.
    QString sysDefault(const QString &yes = QStringLiteral("Yes"), const QString &no = QStringLiteral("No")) const
    {
        return isDefault == 0 ? no : yes;
    }
};

// A template row with its checked template.
struct StoredReport {
    ReportTemplateRow row;
    report::ReportTemplate report;
};

inline const QString RenameSystemReportText = QStringLiteral("System administrator's data can not be rename! ");
inline const QString DeleteSystemReportText = QStringLiteral("System administrator's data can not be deleted! ");
inline const QString ReportFileFilter = QStringLiteral("Print report(*.frf)");

// The module's templates in ReportNo order, without their templates.
Result<QList<ReportTemplateRow>> ListModuleReports(db::Connection &connection, const QString &moduleNo);

// The row and its template; a row whose design was never saved gives an empty template.
Result<StoredReport> LoadStoredReport(db::Connection &connection, int reportNo);

// Stores a design: into the row `reportNo`, or into a new row of the module when there is
// none yet (the first save of a new template) or it has been deleted meanwhile. Gives the
// number of the row written.
Result<int> SaveReportDesign(db::Connection &connection, std::optional<int> reportNo, const QString &moduleNo,
                             const QString &reportName, const report::ReportTemplate &report);

// A shipped template keeps its name; a name must not be empty.
Status RenameReport(db::Connection &connection, int reportNo, const QString &newName);
// A shipped template stays.
Status DeleteReport(db::Connection &connection, int reportNo);

// The file an export goes to: the chosen name with ".frf" added, also to a name that ends so.
QString ReportExportFileName(const QString &chosen);
// Writes the row's template to the file, whole or not at all.
Status ExportReport(db::Connection &connection, int reportNo, const QString &fileName);

// The name an imported file gets: its name without folder and ".frf" extension.
QString ImportedReportName(const QString &fileName);
// Adds the file's template to the module as an operator's template and gives its number.
// A file that holds no template of ours, or a damaged one, adds nothing.
Result<int> ImportReport(db::Connection &connection, const QString &moduleNo, const QString &fileName);

} // namespace tvx::frame
