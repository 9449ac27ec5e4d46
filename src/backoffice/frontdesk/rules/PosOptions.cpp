/*
 * Loads and stores the single row of desk options. OpenPosOptions hands out the stored row, or an
 * appended one that stays in memory until SavePosOptions posts it and applies it to the table by
 * its key.
 */
#include "backoffice/frontdesk/rules/PosOptions.h"

#include "platform/db/Connection.h"

namespace tvx::frontdesk {

namespace {

const QString Table = QStringLiteral("QTSysSet");
const QString Key = QStringLiteral("SysSetNo");
// The key of the one row.
constexpr int TheRow = 1;

} // namespace

QStringList PrintContents()
{
    return {QStringLiteral("Name+Qty+Price+Amount"), QStringLiteral("Code+Qty+Price+Amount"),
            QStringLiteral("Bar Code+Qty+Price+Amount")};
}

QStringList PosOptionFlags()
{
    return {QStringLiteral("PrintDiscount"), QStringLiteral("PrintCardNo"), QStringLiteral("PrintOrderNo"),
            QStringLiteral("PrintDisAmount"), QStringLiteral("PrintPOSEmployee"), QStringLiteral("SPNotDiscount"),
            QStringLiteral("VIPNotDiscount"), QStringLiteral("Voucher")};
}

Result<db::DataSet> OpenPosOptions(db::Connection &connection)
{
    auto rows = connection.query(QStringLiteral("SELECT * FROM QTSysSet ORDER BY SysSetNo"));
    // A failed query and a row that was found both go back as they are; only an empty result goes
    // on to the new row.
    if (!rows || !rows->isEmpty())
        return rows;
    rows->append();
    rows->setValue(Key, TheRow);
    rows->setValue(QStringLiteral("PrintContent"), PrintContents().first());
    return rows;
}

Status SavePosOptions(db::Connection &connection, db::DataSet &options)
{
    // Without a current row there is nothing to set the flags on, so this is refused before the
    // loop.
    if (options.currentRow() < 0)
        return Status::failure(QStringLiteral("There are no options to save."));
    for (const QString &flag : PosOptionFlags())
        if (options.isNull(flag))
            options.setValue(flag, 0);
    if (auto posted = options.post(); !posted)
        return posted;
    return options.applyUpdates(connection, Table, {Key});
}

} // namespace tvx::frontdesk
