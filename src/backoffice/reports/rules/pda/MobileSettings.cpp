/*
 * Reads and writes the mobile clients' defaults in MB_SysSet. Reading turns the columns into a
 * MobileSettings, with the struct's defaults for an empty table; saving tries an update first and
 * inserts only if no row was touched. Both hand database errors back to the caller.
 */
#include "backoffice/reports/rules/pda/MobileSettings.h"

#include "platform/db/Connection.h"

namespace tvx::reports {

namespace {

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

Result<MobileSettings> ReadMobileSettings(db::Connection &connection)
{
    const Result<db::DataSet> rows = connection.query(
        QStringLiteral("SELECT AddGoodsCount, RptLines, Chart3D, ChartQuantityTotal, ChartBar, ChartMonth FROM MB_SysSet"));
    if (!rows)
        return Result<MobileSettings>::failure(rows.error());
    if (rows->isEmpty())
        return MobileSettings{};
    const db::DataSet &row = *rows;
    // Only the exact text "1" counts as on; other text, such as "true", reads as off.
    const auto on = [&row](const char *field) { return row.text(QLatin1String(field)) == QLatin1String("1"); };
    // toInt gives 0 for a value that is not a number, so such a column does not make the read
    // fail.
    return MobileSettings{row.value(QStringLiteral("AddGoodsCount")).toInt(), row.value(QStringLiteral("RptLines")).toInt(),
                          on("Chart3D"), on("ChartQuantityTotal"), on("ChartBar"), on("ChartMonth")};
}

Status SaveMobileSettings(db::Connection &connection, const MobileSettings &settings)
{
    // Serves both the UPDATE and the INSERT, so each name here must match a placeholder in both
    // statements.
    const db::Params values{{QStringLiteral("AddGoodsCount"), settings.addGoodsCount},
                            {QStringLiteral("RptLines"), settings.rptLines},
                            {QStringLiteral("Chart3D"), flag(settings.chart3D)},
                            {QStringLiteral("ChartQuantityTotal"), flag(settings.chartQuantityTotal)},
                            {QStringLiteral("ChartBar"), flag(settings.chartBar)},
                            {QStringLiteral("ChartMonth"), flag(settings.chartMonth)}};
    db::Transaction transaction(connection);
    // Checked before any write, so nothing is executed unless the transaction has begun.
    if (!transaction.beginStatus())
        return transaction.beginStatus();
    const Result<int> updated = connection.execute(
        QStringLiteral("UPDATE MB_SysSet SET AddGoodsCount = :AddGoodsCount, RptLines = :RptLines, Chart3D = :Chart3D, "
                       "ChartQuantityTotal = :ChartQuantityTotal, ChartBar = :ChartBar, ChartMonth = :ChartMonth"),
        values);
    if (!updated)
        return Status::of(updated);
    // The UPDATE has no WHERE, so a count of 0 is taken to mean that the table is empty.
    if (*updated == 0) {
        const Result<int> inserted = connection.execute(
            QStringLiteral("INSERT INTO MB_SysSet (AddGoodsCount, RptLines, Chart3D, ChartQuantityTotal, ChartBar, ChartMonth) "
                           "VALUES (:AddGoodsCount, :RptLines, :Chart3D, :ChartQuantityTotal, :ChartBar, :ChartMonth)"),
            values);
        if (!inserted)
            return Status::of(inserted);
    }
    // The error returns above leave before this point, so a failed write is never committed.
    return transaction.commit();
}

} // namespace tvx::reports
