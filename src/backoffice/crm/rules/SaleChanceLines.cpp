/*
 * Keeps the amounts of quoted goods lines in step while they are edited, totals their differences
 * and writes them to KHSaleChanceDetail. Recalculation works on the data set's current row, while
 * the total and the goods search read rows by index. Saving posts a pending edit, deletes the
 * stored rows and then inserts the lines that hold goods from a filtered copy.
 */
#include "backoffice/crm/rules/SaleChanceLines.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Scale.h"
#include "shared/routines/RowWriting.h"

namespace tvx::crm {

namespace {

double num(const db::DataSet &lines, const char *field) { return lines.value(QLatin1String(field)).toDouble(); }
void put(db::DataSet &lines, const char *field, double value) { lines.setValue(QLatin1String(field), value); }

// Reads by raw row number, because it runs inside the filter that decides which rows are visible.
bool holdsGoods(const db::DataSet &lines, int raw)
{
    return !lines.rawValue(raw, QStringLiteral("GoodsNo")).toString().trimmed().isEmpty();
}

} // namespace

void RecalculateSaleChanceLine(db::DataSet &lines, const QString &field)
{
    const double qty = num(lines, "Quantity");
    const auto is = [&field](const char *name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("Quantity")) {
        // With a quantity of 3, a WePrice of 2.5 gives 7.5 and a ClientPrice of 2 gives 6, so
        // DiffAmount ends up at 1.5.
        put(lines, "CAmount", qty * num(lines, "CPrice"));
        put(lines, "WeAmount", qty * num(lines, "WePrice"));
        put(lines, "ClientAmount", qty * num(lines, "ClientPrice"));
    } else if (is("WePrice")) {
        put(lines, "WeAmount", qty * num(lines, "WePrice"));
    } else if (is("ClientPrice")) {
        put(lines, "ClientAmount", qty * num(lines, "ClientPrice"));
    } else if (is("WeAmount")) {
        // At quantity 0 there is no price to derive, so the old one stays; the typed amount still
        // counts in DiffAmount.
        if (qty != 0)
            put(lines, "WePrice", num(lines, "WeAmount") / qty);
    } else if (is("ClientAmount")) {
        if (qty != 0)
            put(lines, "ClientPrice", num(lines, "ClientAmount") / qty);
    } else {
        // Leaving here keeps DiffAmount untouched for fields that take no part in the calculation.
        return;
    }
    put(lines, "DiffAmount", num(lines, "WeAmount") - num(lines, "ClientAmount"));
}

double SaleChanceDiffAmount(const db::DataSet &lines)
{
    double sum = 0;
    for (int row = 0; row < lines.rowCount(); ++row)
        if (!lines.value(row, QStringLiteral("GoodsNo")).toString().trimmed().isEmpty())
            sum += lines.value(row, QStringLiteral("DiffAmount")).toDouble();
    // Rounded once after summing, so rounding errors of single lines don't add up.
    return db::roundToScale(sum, 4);
}

bool HasGoodsLine(const db::DataSet &lines, const QString &goodsNo)
{
    for (int row = 0; row < lines.rowCount(); ++row)
        if (lines.value(row, QStringLiteral("GoodsNo")).toString() == goodsNo)
            return true;
    return false;
}

Status SaveSaleChanceLines(db::Connection &connection, db::DataSet &lines, const QString &previousKey,
                           const QString &saleChanceNo)
{
    // An open edit is posted first so that the copy below contains it; if posting fails, nothing
    // has been deleted yet.
    if (lines.state() != db::DataSetState::Browse)
        if (Status posted = lines.post(); !posted)
            return posted;
    const int current = lines.currentRow();
    // Deleting by the old key lets an opportunity change its number: rows stored under A1 go, and
    // the lines come back under A2.
    if (!previousKey.isEmpty()) {
        const auto removed = connection.execute(QStringLiteral("DELETE FROM KHSaleChanceDetail WHERE SaleChanceNo = :k"),
                                                {{QStringLiteral("k"), previousKey}});
        if (!removed)
            return Status::failure(removed.error());
    }
    // A copy carries the lines to write, so the grid's rows and marks stay as they are.
    db::DataSet written(lines);
    written.setFilter([](const db::DataSet &set, int raw) { return holdsGoods(set, raw); });
    for (int row = 0; row < written.rowCount(); ++row) {
        written.setCurrentRow(row);
        written.setValue(QStringLiteral("SaleChanceNo"), saleChanceNo);
    }
    Status result;
    if (!written.isEmpty()) {
        const auto insert = frame::BuildInsertSQL(connection, QStringLiteral("KHSaleChanceDetail"), written);
        if (!insert)
            return Status::failure(insert.error());
        result = frame::ExecInsertRows(connection, *insert, written);
    }
    lines.setCurrentRow(current);
    return result;
}

} // namespace tvx::crm
