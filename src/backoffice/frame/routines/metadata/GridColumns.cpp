/*
 * Turns the dictionary rows of a key into grid columns and writes changed layouts back.
 * GridColumnsFromFields puts each row's SerialNo into the column's tag; SaveGridColumns finds the
 * row again by that tag, renumbers the key's rows and hands out new tags. The user's caption,
 * width and visibility can also be edited as rows, filled from the designer's values or reset to
 * them. LoadColumnModules lists the keys as a tree flattened into a list with depths.
 */
#include "backoffice/frame/routines/metadata/GridColumns.h"

#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>

namespace tvx::frame {

namespace {

const QString FieldTable = QStringLiteral("XTSqlField");
const QString SerialNo = QStringLiteral("SerialNo");
const QString ClientWidth = QStringLiteral("ClientWidth");

// Keeps null apart from 0: null takes the given default, while any number other than 0 means yes.
bool flag(const QVariant &value, bool whenNull) { return value.isNull() ? whenNull : value.toInt() != 0; }

// The book names its yes/no columns "...Flag" (StopFlag, CheckFlag, SysFlag); these few
// "...Flag" columns number a kind or a direction instead and stay numbers.
const QStringList NumberedFlags{QStringLiteral("InOutFlag"), QStringLiteral("SettleTypeFlag"),
                                QStringLiteral("PriceFlag"), QStringLiteral("JXFlag"),
                                QStringLiteral("EditFlag"), QStringLiteral("VersionFlag")};

bool isYesNoField(const QString &field)
{
    // Both tests ignore case, so checkflag becomes a check box and INOUTFLAG stays a number.
    return field.endsWith(QLatin1String("Flag"), Qt::CaseInsensitive) && !NumberedFlags.contains(field, Qt::CaseInsensitive);
}

// Appends a row to `rows` holding every value of the snapshot's row `from`.
void appendCopy(db::DataSet &rows, const db::DataSet &snapshot, int from, int serialNo)
{
    rows.append();
    for (const QString &field : snapshot.fieldNames())
        rows.setValue(field, snapshot.value(from, field));
    // Has to follow the loop, which has just copied the old number into this field.
    rows.setValue(SerialNo, serialNo);
}

} // namespace

QList<grid::GridColumn> GridColumnsFromFields(const db::DataSet &fields)
{
    QList<grid::GridColumn> columns;
    for (int row = 0; row < fields.rowCount(); ++row) {
        const auto value = [&](const char *field) { return fields.value(row, QString::fromLatin1(field)); };
        grid::GridColumn c;
        c.field = value("SqFieldName").toString();
        c.caption = value("CClientName").toString();
        // A null caption converts to an empty text, so null and empty both fall back to the
        // designer's caption.
        if (c.caption.isEmpty())
            c.caption = value("SqCFieldName").toString();
        const int width = value("ClientWidth").toInt();
        c.width = width < 1 ? grid::GridColumn::DefaultWidth : width;
        // The designer's width (or none) is a least width; one the operator saved is his.
        c.fitContents = width < 1 || width == value("FieldWidth").toInt();
        c.readOnly = flag(value("ReadFlag"), false);
        const QVariant visible = value("ClientVisibleFlag");
        // A stored 0 hides the column even if the designer shows it; only null falls back to
        // VisibleFlag. If that is null too, the column is shown.
        c.visible = visible.isNull() ? flag(value("VisibleFlag"), true) : visible.toInt() != 0;
        // This tag is the only link back to the row. A null SerialNo gives 0, which
        // SaveGridColumns treats as a column without a row.
        c.tag = value("SerialNo").toInt();
        c.checkBox = isYesNoField(c.field);
        columns << c;
    }
    return columns;
}

Result<QList<grid::GridColumn>> SaveGridColumns(db::Connection &connection, const LoginContext &login,
                                                const QString &dataNo, const QList<grid::GridColumn> &shown)
{
    using Columns = Result<QList<grid::GridColumn>>;
    // A failed lookup is reported with its own error, apart from the refusal, and both come before
    // a transaction is opened.
    const Result<bool> admin = IsSystemAdmin(connection, login.CurrentUserCode);
    if (!admin)
        return Columns::failure(admin.error());
    if (!*admin)
        return Columns::failure(QString::fromLatin1(OnlyAdminText));

    // Opened before the rows are read, so that reading and rewriting belong to one transaction.
    // The returns ahead of commit() leave it uncommitted.
    db::Transaction tx(connection);
    if (!tx.started())
        return Columns::failure(tx.beginStatus().error());
    const Result<db::DataSet> snapshot = connection.query(
        QStringLiteral("SELECT * FROM XTSqlField WHERE DataNo = :DataNo ORDER BY SerialNo"), {{"DataNo", dataNo}});
    if (!snapshot)
        return Columns::failure(QStringLiteral("Failed while saving-getting the database!\n") + snapshot.error());
    if (snapshot->isEmpty())
        return Columns::failure(QStringLiteral("Cannot find the DD of this module!"));

    // Leads from a SerialNo to the row's index in the snapshot. Should a number occur twice, the
    // later row takes the entry and the earlier one is kept by the loop over the remaining rows.
    QHash<int, int> rowOfSerial;
    for (int row = 0; row < snapshot->rowCount(); ++row)
        rowOfSerial.insert(snapshot->value(row, SerialNo).toInt(), row);

    // The rows are rebuilt rather than renumbered in place, because SerialNo is part of their key:
    // swapping 1 and 2 in place would for a moment give two rows the same key. The snapshot stays
    // whole, as appendCopy still reads the old values from it.
    db::DataSet rows = *snapshot;
    while (rows.rowCount() > 0) {
        rows.setCurrentRow(0);
        rows.deleteCurrent();
    }
    QList<grid::GridColumn> renumbered = shown;
    QSet<int> written;
    int serialNo = 0;
    for (grid::GridColumn &column : renumbered) {
        const auto found = rowOfSerial.constFind(column.tag);
        // The order of the tests matters: the iterator may be dereferenced only once it is known
        // not to be the end. A second column with the same tag is treated as unknown, so no row is
        // stored twice.
        if (column.tag < 1 || found == rowOfSerial.constEnd() || written.contains(*found)) {
            column.tag = 0;  // a column the dictionary does not describe is not stored
            continue;
        }
        written.insert(*found);
        appendCopy(rows, *snapshot, *found, ++serialNo);
        // Only order and width are taken from the grid; caption, visibility and the rest stay as
        // the copied row has them.
        rows.setValue(ClientWidth, column.width);
        column.tag = serialNo;
    }
    // Numbering simply continues. With the rows A1, B2, C3 and a grid showing C then A, the result
    // is C1, A2 and B3.
    for (int row = 0; row < snapshot->rowCount(); ++row)
        if (!written.contains(row))
            appendCopy(rows, *snapshot, row, ++serialNo);

    if (Status s = rows.applyUpdates(connection, FieldTable, {QStringLiteral("DataNo"), SerialNo}); !s)
        return Columns::failure(s.error());
    // The new tags are returned only after the commit, so on a failure the caller's columns still
    // carry the tags of the stored rows.
    if (Status s = tx.commit(); !s)
        return Columns::failure(s.error());
    return renumbered;
}

Result<QList<ColumnModule>> LoadColumnModules(db::Connection &connection)
{
    const Result<db::DataSet> rows = connection.query(
        QStringLiteral("SELECT DataNo, Name, DataType FROM XTSqlData WHERE ClientUseFlag = 1 ORDER BY DataNo"));
    if (!rows)
        return Result<QList<ColumnModule>>::failure(rows.error());
    // Names compare as the database compares them, without regard to case.
    QHash<QString, QList<int>> childrenOf;
    // Row indexes are added in the query's DataNo order, which gives the children of each parent
    // their order.
    for (int row = 0; row < rows->rowCount(); ++row)
        childrenOf[rows->value(row, QStringLiteral("DataType")).toString().toLower()] << row;

    QList<ColumnModule> tree;
    QSet<int> placed;  // a row naming itself or an ancestor as its parent is listed once
    std::function<void(const QString &, int)> addChildren = [&](const QString &parentName, int depth) {
        for (int row : childrenOf.value(parentName.toLower())) {
            if (placed.contains(row))
                continue;
            // Marked before the descent, so a recursion that comes back to this row skips it
            // instead of running on without end.
            placed.insert(row);
            const ColumnModule module{rows->value(row, QStringLiteral("DataNo")).toString(),
                                      rows->value(row, QStringLiteral("Name")).toString(),
                                      rows->value(row, QStringLiteral("DataType")).toString(), depth};
            tree << module;
            // Children are looked up by name. If two keys share a name, the first one visited
            // takes the children and the second finds them already placed.
            addChildren(module.name, depth + 1);
        }
    };
    // The walk starts from the parent name "0", so a row is listed only if a chain of selected
    // rows leads to it from there.
    addChildren(QStringLiteral("0"), 0);
    return tree;
}

Status FillEmptyUserColumns(db::Connection &connection, const QString &dataNo)
{
    // Values already filled are written back unchanged, so repeating the call does no harm.
    // Visibility is tested for null alone, because 0 is a real choice there, whereas a width of 0
    // counts as unset.
    return Status::of(connection.execute(
        QStringLiteral("UPDATE XTSqlField SET "
                       "CClientName = CASE WHEN CClientName IS NULL OR CClientName = '' THEN SqCFieldName "
                       "ELSE CClientName END, "
                       "ClientWidth = CASE WHEN ClientWidth IS NULL OR ClientWidth = 0 THEN FieldWidth "
                       "ELSE ClientWidth END, "
                       "ClientVisibleFlag = COALESCE(ClientVisibleFlag, VisibleFlag) "
                       "WHERE DataNo = :DataNo"),
        {{"DataNo", dataNo}}));
}

Result<db::DataSet> OpenUserColumns(db::Connection &connection, const QString &dataNo)
{
    // A null FixFlag counts as not fixed. Only the columns of f are selected, so the rows have
    // just the fields of the table they are written back to.
    return connection.query(QStringLiteral("SELECT f.* FROM XTSqlField f JOIN XTSqlData d ON d.DataNo = f.DataNo "
                                           "WHERE f.DataNo = :DataNo AND d.ClientUseFlag = 1 "
                                           "AND COALESCE(f.FixFlag, 0) = 0 ORDER BY f.SerialNo"),
                            {{"DataNo", dataNo}});
}

Status SaveUserColumns(db::Connection &connection, db::DataSet &columns)
{
    // Rows are identified by DataNo and SerialNo, so both fields must be present in the data set,
    // as they are in one from OpenUserColumns.
    return columns.applyUpdates(connection, FieldTable, {QStringLiteral("DataNo"), SerialNo});
}

Status RestoreDefaultColumns(db::Connection &connection, const QString &dataNo)
{
    // Overwrites the user's values whatever they are, unlike FillEmptyUserColumns. Afterwards
    // ClientWidth equals FieldWidth, so GridColumnsFromFields lets the columns fit their contents
    // again.
    return Status::of(connection.execute(QStringLiteral("UPDATE XTSqlField SET CClientName = SqCFieldName, "
                                                        "ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag "
                                                        "WHERE DataNo = :DataNo"),
                                         {{"DataNo", dataNo}}));
}

} // namespace tvx::frame
