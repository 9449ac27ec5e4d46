/*
 * Loads the SQL dictionary into two data sets, changes the column rows in memory and writes both
 * back together. OpenSqlEntries and OpenSqlEntryFields supply the sets for one DataType;
 * ReplaceEntryFields and MoveEntryFields then alter the column set without touching the database.
 * SqlResultFields supplies field names that ReplaceEntryFields can turn into rows.
 * SaveSqlDictionary stores the edits, whereas DeleteSqlEntry works on the tables directly and
 * leaves loaded sets as they are. Both writers ask for the system administrator before they open a
 * transaction.
 */
#include "backoffice/frame/routines/metadata/SqlDictionaryEditing.h"

#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyQuery.h"

namespace tvx::frame {

namespace {

const QString DataNo = QStringLiteral("DataNo");
// Columns are listed with the alias f because the join in OpenSqlEntryFields brings in a second
// DataNo. Only columns of XTSqlField are in the result, so applyUpdates can write the set back to
// that table.
const QString FieldColumns = QStringLiteral(
    "f.DataNo, f.SerialNo, f.SqFieldName, f.SqCFieldName, f.FieldWidth, f.ReadFlag, f.VisibleFlag, f.FixFlag, "
    "f.KeyFlag, f.CClientName, f.ClientWidth, f.ClientVisibleFlag");

// The operator's settings of a column row that are still empty take the defaults. A width of
// 0 is no setting: the grid shows such a column at its default width.
void fillOperatorSettings(db::DataSet &fields, int row)
{
    // ClientWidth 0 with FieldWidth 80 becomes 80. ClientVisibleFlag 0 stays 0, because hiding a
    // column is a real choice; only null or empty text takes VisibleFlag there.
    const auto fill = [&](const char *setting, const char *fallback, bool zeroIsEmpty) {
        const QVariant value = fields.value(row, QLatin1String(setting));
        const bool empty = value.isNull() || value.toString().isEmpty() || (zeroIsEmpty && value.toInt() == 0);
        if (empty)
            fields.setValueAt(row, fields.fieldIndex(QLatin1String(setting)), fields.value(row, QLatin1String(fallback)));
    };
    fill("CClientName", "SqCFieldName", false);
    fill("ClientWidth", "FieldWidth", true);
    fill("ClientVisibleFlag", "VisibleFlag", false);
}

} // namespace

const QStringList &SqlEntryTypes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList types = {QStringLiteral("Bill"), QStringLiteral("Basic Data"), QStringLiteral("Report"),
                                      QStringLiteral("Choose Data")};
    return types;
}

Result<db::DataSet> OpenSqlEntries(db::Connection &connection, const QString &dataType, const QString &search)
{
    QString sql = QStringLiteral("SELECT DataNo, Name, DataType, DataSql, ClientUseFlag FROM XTSqlData "
                                 "WHERE DataType = :DataType");
    db::Params params{{QStringLiteral("DataType"), dataType}};
    // One parameter serves both comparisons. The outer "%" signs make it a contains search, and
    // LikeLiteral is applied to the typed text alone, before they are added.
    if (!search.isEmpty()) {
        const db::Dialect &dialect = connection.dialect();
        sql += QStringLiteral(" AND (%1 OR %2)")
                   .arg(dialect.likeInsensitive(DataNo, QStringLiteral(":Search")),
                        dialect.likeInsensitive(QStringLiteral("Name"), QStringLiteral(":Search")));
        params.set(QStringLiteral("Search"), u'%' + LikeLiteral(search) + u'%');
    }
    return connection.query(sql + QStringLiteral(" ORDER BY DataNo"), params);
}

Result<db::DataSet> OpenSqlEntryFields(db::Connection &connection, const QString &dataType)
{
    return connection.query(QStringLiteral("SELECT %1 FROM XTSqlField f JOIN XTSqlData d ON d.DataNo = f.DataNo "
                                           "WHERE d.DataType = :DataType ORDER BY f.DataNo, f.SerialNo")
                                .arg(FieldColumns),
                            {{QStringLiteral("DataType"), dataType}});
}

Result<QStringList> SqlResultFields(db::Connection &connection, const QString &sql)
{
    // The count of 1 is just what FillSqlCondition demands, so value() can be taken without a
    // test. "SELECT A FROM T WHERE %s" is probed as "SELECT A FROM T WHERE 1<>1", and "SELECT A
    // FROM T" gets " where 1<>1" at its end.
    const QString probe = sql.count(QLatin1String("%s")) == 1 ? FillSqlCondition(sql, QStringLiteral("1<>1")).value()
                                                               : sql + QStringLiteral(" where 1<>1");
    const auto rows = db::queryReadOnly(connection, probe);
    if (!rows)
        return Result<QStringList>::failure(rows.error());
    if (rows->fieldCount() == 0)
        return Result<QStringList>::failure(QStringLiteral("The SQL text gives no fields."));
    return rows->fieldNames();
}

Status ReplaceEntryFields(db::DataSet &fields, const QString &dataNo, const QStringList &fieldNames)
{
    // Runs from the last row to the first, so a deletion cannot shift the rows still to be
    // visited. Rows of other entries in the same set are left alone.
    for (int row = fields.rowCount() - 1; row >= 0; --row)
        if (fields.value(row, DataNo).toString() == dataNo && fields.setCurrentRow(row))
            fields.deleteCurrent();
    // The fields "A" and "B" get SerialNo 1 and 2. CClientName, ClientWidth and ClientVisibleFlag
    // are not set here; SaveSqlDictionary fills them from the values below when they are empty.
    int serialNo = 0;
    for (const QString &name : fieldNames) {
        if (!fields.append())
            return {};
        fields.setValue(DataNo, dataNo);
        fields.setValue(QStringLiteral("SerialNo"), ++serialNo);
        fields.setValue(QStringLiteral("SqFieldName"), name);
        fields.setValue(QStringLiteral("SqCFieldName"), name);
        fields.setValue(QStringLiteral("FieldWidth"), 0);
        fields.setValue(QStringLiteral("ReadFlag"), 0);
        fields.setValue(QStringLiteral("VisibleFlag"), 1);
        fields.setValue(QStringLiteral("FixFlag"), 0);
        fields.setValue(QStringLiteral("KeyFlag"), 0);
        if (Status posted = fields.post(); !posted)
            return posted;
    }
    // Appending has moved the cursor to the last new row; this takes it back to the start of the
    // set.
    fields.first();
    return {};
}

// Writes by row index, so the cursor does not have to move. The new key reaches the database with
// the next SaveSqlDictionary.
void MoveEntryFields(db::DataSet &fields, const QString &oldDataNo, const QString &newDataNo)
{
    const int column = fields.fieldIndex(DataNo);
    for (int row = 0; row < fields.rowCount(); ++row)
        if (fields.value(row, DataNo).toString() == oldDataNo)
            fields.setValueAt(row, column, newDataNo);
}

Status SaveSqlDictionary(db::Connection &connection, const LoginContext &login, db::DataSet &entries,
                         db::DataSet &fields)
{
    if (Status admin = RequireSystemAdmin(connection, login); !admin)
        return admin;
    // A row still being edited is posted first, so that the last input is part of the save. A
    // refused post ends the save before the transaction starts.
    for (db::DataSet *rows : {&entries, &fields})
        if (rows->state() != db::DataSetState::Browse)
            if (Status posted = rows->post(); !posted)
                return posted;
    // Unchanged rows are skipped, since filling in their defaults would turn them into changes to
    // be written.
    for (int row = 0; row < fields.rowCount(); ++row)
        if (fields.rowStatus(row) != db::RowStatus::Unchanged)
            fillOperatorSettings(fields, row);

    db::Transaction transaction(connection);
    if (!transaction.started())
        return transaction.beginStatus();
    // Entries go first, so a new column row finds its entry already written. Both sets keep their
    // change marks until the commit; if the second one fails, the first is still marked for the
    // next attempt.
    if (Status st = entries.applyUpdates(connection, QStringLiteral("XTSqlData"), {DataNo}, db::ApplyMode::KeepChanges);
        !st)
        return st;
    if (Status st = fields.applyUpdates(connection, QStringLiteral("XTSqlField"), {DataNo, QStringLiteral("SerialNo")},
                                        db::ApplyMode::KeepChanges);
        !st)
        return st;
    if (Status committed = transaction.commit(); !committed)
        return committed;
    entries.acceptChanges();
    fields.acceptChanges();
    return {};
}

Status DeleteSqlEntry(db::Connection &connection, const LoginContext &login, const QString &dataNo)
{
    if (Status admin = RequireSystemAdmin(connection, login); !admin)
        return admin;
    const db::Params key{{DataNo, dataNo}};
    db::Transaction transaction(connection);
    if (!transaction.started())
        return transaction.beginStatus();
    // The reverse order of saving: the column rows go before the entry they belong to, and a
    // failure in either statement returns before the commit.
    if (auto st = connection.execute(QStringLiteral("DELETE FROM XTSqlField WHERE DataNo = :DataNo"), key); !st)
        return Status::failure(st.error());
    if (auto st = connection.execute(QStringLiteral("DELETE FROM XTSqlData WHERE DataNo = :DataNo"), key); !st)
        return Status::failure(st.error());
    return transaction.commit();
}

} // namespace tvx::frame
