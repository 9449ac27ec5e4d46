/*
 * Reads and writes print templates as rows of XTReport and moves them to and from files. Reads
 * select one shared column list and turn each record into a ReportTemplateRow through rowAt. A
 * first save and an import both end in insertRow, so they share its name check and the way the new
 * number comes back. Rename and delete guard shipped rows inside the SQL and look up the reason
 * for a refusal only afterwards. SaveReportDesign opens a transaction because it may need two
 * statements; the other writes need a single one.
 */
#include "backoffice/frame/routines/printing/ReportTemplates.h"

#include "platform/db/Connection.h"

#include <QFileInfo>

namespace tvx::frame {

namespace {

// The length of XTReport.ReportName.
constexpr int MaxNameLength = 100;

// The queries that feed rowAt paste this list into their SELECT, so a column read there must be
// added here too. COALESCE turns a null flag into 0 under the same column name.
const QString RowColumns = QStringLiteral("ReportNo, ReportName, ModuleNo, COALESCE(IsDefault, 0) AS IsDefault");

ReportTemplateRow rowAt(const db::DataSet &rows, int row)
{
    return {rows.value(row, QStringLiteral("ReportNo")).toInt(), rows.value(row, QStringLiteral("ReportName")).toString(),
            rows.value(row, QStringLiteral("ModuleNo")).toString(), rows.value(row, QStringLiteral("IsDefault")).toInt()};
}

Status checkName(const QString &name)
{
    // Only a name of zero length is refused here; one made of blanks passes. A length of 100 is
    // accepted and 101 is refused, counted in UTF-16 units as QString::size() does.
    if (name.isEmpty())
        return Status::failure(QStringLiteral("The name can not be empty!"));
    if (name.size() > MaxNameLength)
        return Status::failure(QStringLiteral("The name of a print template has at most %1 characters.").arg(MaxNameLength));
    return {};
}

Result<ReportTemplateRow> findRow(db::Connection &connection, int reportNo)
{
    // arg() fills in only the fixed column list; the number travels as the bound parameter :n.
    const auto rows = connection.query(QStringLiteral("SELECT %1 FROM XTReport WHERE ReportNo = :n").arg(RowColumns),
                                       {{QStringLiteral("n"), reportNo}});
    if (!rows)
        return Result<ReportTemplateRow>::failure(rows.error());
    // A query that works but finds nothing is a separate case from a failed one, and rowAt may
    // read row 0 only after this test.
    if (rows->isEmpty())
        return Result<ReportTemplateRow>::failure(QStringLiteral("The print template has been deleted meanwhile."));
    return rowAt(*rows, 0);
}

Result<int> insertRow(db::Connection &connection, const QString &moduleNo, const QString &reportName,
                      const report::ReportTemplate &report)
{
    // Checked here as well as in SaveReportDesign, because an import reaches this function
    // directly with a name made from the file name.
    if (Status named = checkName(reportName); !named)
        return Result<int>::failure(named.error());
    // RETURNING hands back the number the database gave in the same statement, so no second query
    // has to guess which row is new. IsDefault is not set here.
    const auto added = connection.query(
        QStringLiteral("INSERT INTO XTReport (ReportName, ModuleNo, Report) VALUES (:name, :module, :report) "
                       "RETURNING ReportNo"),
        {{QStringLiteral("name"), reportName}, {QStringLiteral("module"), moduleNo},
         {QStringLiteral("report"), report.toBytes()}});
    if (!added)
        return Result<int>::failure(added.error());
    return added->value(0, QStringLiteral("ReportNo")).toInt();
}

// Rename and delete leave shipped templates alone in the statement itself, so a flag set
// meanwhile is honoured; no row changed tells which refusal applies.
Status refusedChange(db::Connection &connection, int reportNo, const QString &systemText)
{
    // Runs after a statement that changed no row. If row 7 is gone, findRow's "deleted meanwhile"
    // text comes back; if it is a shipped row, systemText does; otherwise the general text.
    const auto row = findRow(connection, reportNo);
    if (!row)
        return Status::of(row);
    return Status::failure(row->isSystem() ? systemText : QStringLiteral("The print template was not changed."));
}

} // namespace

Result<QList<ReportTemplateRow>> ListModuleReports(db::Connection &connection, const QString &moduleNo)
{
    // The Report column is left out, so filling a list neither transfers nor checks the templates
    // themselves.
    const auto rows = connection.query(
        QStringLiteral("SELECT %1 FROM XTReport WHERE ModuleNo = :m ORDER BY ReportNo").arg(RowColumns),
        {{QStringLiteral("m"), moduleNo}});
    if (!rows)
        return Result<QList<ReportTemplateRow>>::failure(rows.error());
    QList<ReportTemplateRow> list;
    for (int row = 0; row < rows->rowCount(); ++row)
        list.append(rowAt(*rows, row));
    return list;
}

Result<StoredReport> LoadStoredReport(db::Connection &connection, int reportNo)
{
    const auto rows = connection.query(
        QStringLiteral("SELECT %1, Report FROM XTReport WHERE ReportNo = :n").arg(RowColumns),
        {{QStringLiteral("n"), reportNo}});
    if (!rows)
        return Result<StoredReport>::failure(rows.error());
    if (rows->isEmpty())
        return Result<StoredReport>::failure(QStringLiteral("The print template has been deleted meanwhile."));
    const ReportTemplateRow row = rowAt(*rows, 0);
    // The stored bytes are parsed before anything is returned. A failure is prefixed with the
    // template's name, so the operator can tell which row is meant.
    auto report = report::ReportTemplate::fromBytes(rows->value(0, QStringLiteral("Report")).toByteArray());
    if (!report)
        return Result<StoredReport>::failure(QStringLiteral("%1: %2").arg(row.reportName, report.error()));
    return StoredReport{row, std::move(*report)};
}

Result<int> SaveReportDesign(db::Connection &connection, std::optional<int> reportNo, const QString &moduleNo,
                             const QString &reportName, const report::ReportTemplate &report)
{
    // Tested before the transaction starts, so a bad name costs no database work and applies to
    // the update path too, which does not pass through insertRow.
    if (Status named = checkName(reportName); !named)
        return Result<int>::failure(named.error());
    db::Transaction tx(connection);
    if (!tx.started())
        return Result<int>::failure(tx.beginStatus().error());
    // Stays 0 until a row has been written, and so decides below whether an insert is needed.
    int written = 0;
    if (reportNo) {
        const auto updated = connection.execute(
            QStringLiteral("UPDATE XTReport SET Report = :report, ReportName = :name, ModuleNo = :module "
                           "WHERE ReportNo = :n"),
            {{QStringLiteral("report"), report.toBytes()}, {QStringLiteral("name"), reportName},
             {QStringLiteral("module"), moduleNo}, {QStringLiteral("n"), *reportNo}});
        if (!updated)
            return Result<int>::failure(updated.error());
        // An update that matches nothing is not an error. With reportNo 7 already deleted, the
        // count is 0, written stays 0, the insert below adds, say, row 12, and the caller gets 12
        // and must go on with that number.
        if (*updated == 1)
            written = *reportNo;
    }
    if (written == 0) {
        const auto added = insertRow(connection, moduleNo, reportName, report);
        if (!added)
            return added;
        written = *added;
    }
    // The number is given out only after the commit has succeeded, so a caller never holds the
    // number of a row that was not kept.
    if (Status committed = tx.commit(); !committed)
        return Result<int>::failure(committed.error());
    return written;
}

Status RenameReport(db::Connection &connection, int reportNo, const QString &newName)
{
    if (Status named = checkName(newName); !named)
        return named;
    // COALESCE is needed because a comparison of null with 1 is not true in SQL; without it a row
    // with a null flag could never be renamed.
    const auto renamed = connection.execute(
        QStringLiteral("UPDATE XTReport SET ReportName = :name WHERE ReportNo = :n AND COALESCE(IsDefault, 0) <> 1"),
        {{QStringLiteral("name"), newName}, {QStringLiteral("n"), reportNo}});
    if (!renamed)
        return Status::of(renamed);
    return *renamed == 1 ? Status() : refusedChange(connection, reportNo, RenameSystemReportText);
}

Status DeleteReport(db::Connection &connection, int reportNo)
{
    const auto deleted = connection.execute(
        QStringLiteral("DELETE FROM XTReport WHERE ReportNo = :n AND COALESCE(IsDefault, 0) <> 1"),
        {{QStringLiteral("n"), reportNo}});
    if (!deleted)
        return Status::of(deleted);
    return *deleted == 1 ? Status() : refusedChange(connection, reportNo, DeleteSystemReportText);
}

QString ReportExportFileName(const QString &chosen) { return chosen + QStringLiteral(".frf"); }

Status ExportReport(db::Connection &connection, int reportNo, const QString &fileName)
{
    const auto stored = LoadStoredReport(connection, reportNo);
    if (!stored)
        return Status::of(stored);
    return stored->report.saveFile(fileName);
}

QString ImportedReportName(const QString &fileName)
{
    // The extension is cut in any letter case: "Bill.FRF" gives "Bill", while "Bill.txt" stays
    // whole. A file called just ".frf" gives an empty name, which insertRow then refuses.
    const QString name = QFileInfo(fileName).fileName();
    return name.endsWith(QLatin1String(".frf"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

Result<int> ImportReport(db::Connection &connection, const QString &moduleNo, const QString &fileName)
{
    // The file is read and checked before the database is touched, so a file that fails to load
    // leaves XTReport as it was.
    const auto report = report::ReportTemplate::loadFile(fileName);
    if (!report)
        return Result<int>::failure(report.error());
    return insertRow(connection, moduleNo, ImportedReportName(fileName), *report);
}

} // namespace tvx::frame
