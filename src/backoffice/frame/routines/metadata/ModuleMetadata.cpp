/*
 * Looks up what describes a module in XTSqlData, XTSqlField and XTReport, and fills a looked-up
 * SQL text with its condition. Each lookup binds the number it is given as a parameter and tests
 * the query for failure before it touches the rows. No state is kept between calls: the text from
 * GetModuleSQL can go through FillSqlCondition before it is run.
 */
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"

#include "platform/db/Connection.h"

namespace tvx::frame {

namespace {

const QString NoSqlText = QStringLiteral("Cannot find the SQl sentense of this module!");
const QString DatabaseFailedText = QStringLiteral("Failed while saving-getting the database!");
const QString NoKeyText = QStringLiteral("The SQl sentense of this module did not set key!");

// T only picks the type of the failed Result; the fixed message and the server's text are joined
// by a line break.
template <typename T>
Result<T> databaseFailed(const QString &error)
{
    return Result<T>::failure(DatabaseFailedText + QLatin1Char('\n') + error);
}

} // namespace

Result<QString> GetModuleSQL(db::Connection &connection, const QString &dataNo)
{
    const auto rows = connection.query(QStringLiteral("SELECT DataSql FROM XTSqlData WHERE DataNo = :d"),
                                       {{QStringLiteral("d"), dataNo}});
    if (!rows)
        return databaseFailed<QString>(rows.error());
    if (rows->isEmpty())
        return Result<QString>::failure(NoSqlText);
    return rows->text(QStringLiteral("DataSql"));
}

Result<db::DataSet> OpenModuleFields(db::Connection &connection, const QString &dataNo)
{
    auto fields = connection.query(QStringLiteral("SELECT * FROM XTSqlField WHERE DataNo = :d ORDER BY SerialNo"),
                                   {{QStringLiteral("d"), dataNo}});
    if (!fields)
        return databaseFailed<db::DataSet>(fields.error());
    if (fields->isEmpty())
        return Result<db::DataSet>::failure(NoSqlText);
    return fields;
}

// With several flagged columns the lowest SerialNo wins: flags on 2 and 5 give the column of 2. A
// database error is passed on here without the fixed message in front.
Result<QString> GetModuleKeyField(db::Connection &connection, const QString &dataNo)
{
    const auto key = connection.scalar(QStringLiteral("SELECT SqFieldName FROM XTSqlField "
                                                      "WHERE DataNo = :d AND KeyFlag = 1 ORDER BY SerialNo LIMIT 1"),
                                       {{QStringLiteral("d"), dataNo}});
    if (!key)
        return Result<QString>::failure(key.error());
    if (key->isNull())
        return Result<QString>::failure(NoKeyText);
    return key->toString();
}

Result<QString> FillSqlCondition(const QString &sql, const QString &condition)
{
    const QString place = QStringLiteral("%s");
    // In "SELECT * FROM T WHERE %s" the place is found at 22, and the second search starts at 24,
    // behind it. Replacing by position leaves the rest of the text alone, which QString::arg would
    // not promise for other "%" marks.
    const qsizetype at = sql.indexOf(place);
    if (at < 0 || sql.indexOf(place, at + place.size()) >= 0)
        return Result<QString>::failure(QStringLiteral("The SQL text has to hold exactly one %s for its condition."));
    return QString(sql).replace(at, place.size(), condition);
}

Result<QList<PrintMenuEntry>> LoadPrintMenu(db::Connection &connection, const QString &moduleNo)
{
    const auto reports = connection.query(
        QStringLiteral("SELECT ReportNo, ReportName FROM XTReport WHERE ModuleNo = :m ORDER BY ReportNo"),
        {{QStringLiteral("m"), moduleNo}});
    if (!reports)
        return Result<QList<PrintMenuEntry>>::failure(reports.error());
    QList<PrintMenuEntry> menu;
    // ReportNo 12 becomes the name "Pm12". A module without templates still gets the separator and
    // the designer entry.
    for (int row = 0; row < reports->rowCount(); ++row)
        menu.append({QStringLiteral("Pm") + reports->value(row, QStringLiteral("ReportNo")).toString(),
                     reports->value(row, QStringLiteral("ReportName")).toString()});
    menu.append({QString(), QStringLiteral("-")});
    menu.append({QStringLiteral("Designer"), QStringLiteral("Design Report...")});
    return menu;
}

} // namespace tvx::frame
