/*
 * Saves the current row of a data set as one unit and reports the outcome in a RecordSaveResult.
 * SaveRecord checks the names and the cursor, opens the transaction and leaves the work inside it
 * to writeRecord, which returns at the first failure. The data set keeps its change marks until
 * the commit has succeeded, so memory and database agree in both outcomes. The log row is written
 * last, outside the transaction. ProposeRecordCode is a separate step for an editor that wants a
 * code filled in before saving.
 */
#include "backoffice/frame/routines/metadata/RecordSaving.h"

#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"

namespace tvx::frame {

namespace {

const QString DownLogNo = QStringLiteral("DownLogNo");
constexpr int RecordKeyLength = 6;

// Also carries failures found before the database is reached, such as a bad name or a missing
// record; key and code stay empty.
RecordSaveResult databaseFailure(const QString &error)
{
    RecordSaveResult r;
    r.failure = RecordSaveFailure::Database;
    r.error = error;
    return r;
}

// Table and field names cannot be bound as parameters and are put into the SQL text itself, so
// they have to pass as identifiers before a statement is built. An empty codeField is allowed
// because it switches the code check off.
Status checkNames(const RecordTarget &target)
{
    for (const QString &name : {target.table, target.keyField})
        if (!db::isValidIdentifier(name))
            return Status::failure(QStringLiteral("%1 is not a valid table or field name.").arg(name));
    if (!target.codeField.isEmpty() && !db::isValidIdentifier(target.codeField))
        return Status::failure(QStringLiteral("%1 is not a valid field name.").arg(target.codeField));
    return {};
}

// Whether another row of the table holds the code. Codes compare as the database's unique
// indexes do, without regard to case.
Result<bool> codeTaken(db::Connection &connection, const RecordTarget &target, const QString &code,
                       const QVariant &key)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :Code").arg(target.table, target.codeField);
    db::Params params{{QStringLiteral("Code"), code}};
    // A row being modified must not clash with itself, so its own key is left out of the count. A
    // null key adds no such condition: in SQL a comparison with NULL is never true, and the count
    // would be 0 for every code.
    if (!target.adding && !key.isNull()) {
        sql += QStringLiteral(" AND %1 <> :RecordKey").arg(target.keyField);
        params.set(QStringLiteral("RecordKey"), key);
    }
    const Result<QVariant> count = connection.scalar(sql, params);
    if (!count)
        return Result<bool>::failure(count.error());
    return count->toInt() > 0;
}

// Everything of the save that belongs to the transaction; the caller commits.
RecordSaveResult writeRecord(db::Connection &connection, const LoginContext &login, const RecordTarget &target,
                             db::DataSet &record, const InSaveTransaction &also)
{
    if (!target.codeField.isEmpty()) {
        // The trimmed code goes back into the record, so " A1 " is both checked and stored as
        // "A1". An empty code is not checked, and several rows may go without one as far as this
        // routine is concerned.
        const QString code = record.text(target.codeField).trimmed();
        if (code != record.text(target.codeField))
            record.setValue(target.codeField, code);
        if (!code.isEmpty()) {
            const Result<bool> taken = codeTaken(connection, target, code, record.value(target.keyField));
            if (!taken)
                return databaseFailure(taken.error());
            if (*taken) {
                RecordSaveResult r;
                r.failure = RecordSaveFailure::DuplicateCode;
                r.code = code;
                return r;
            }
        }
    }
    if (record.hasField(DownLogNo)) {
        const Result<qint64> stamp = NextDownLogNo(connection, target.table);
        if (!stamp)
            return databaseFailure(stamp.error());
        record.setValue(DownLogNo, *stamp);
    }
    // The key is made after the code check, so a duplicate code returns before a number is drawn.
    // It has to be in the record before applyUpdates, which writes the row under it.
    if (target.adding) {
        Result<QVariant> key = QVariant();
        if (target.newKey) {
            key = target.newKey(connection);
        } else {
            const Result<QString> keyNo = GetNewKeyNo(connection, login, target.table, target.keyField, RecordKeyLength);
            key = keyNo ? Result<QVariant>(*keyNo) : Result<QVariant>::failure(keyNo.error());
        }
        if (!key)
            return databaseFailure(key.error());
        if (key->toString().isEmpty())
            return databaseFailure(QStringLiteral("No key could be made for the new row of %1.").arg(target.table));
        record.setValue(target.keyField, *key);
    }
    // KeepChanges leaves the rows marked as changed, since the callback or the commit can still
    // fail and the next attempt must find them.
    if (Status s = record.applyUpdates(connection, target.table, {target.keyField}, db::ApplyMode::KeepChanges); !s)
        return databaseFailure(s.error());
    if (also) {
        if (Status s = also(connection, record); !s)
            return databaseFailure(s.error());
    }
    RecordSaveResult r;
    r.key = record.text(target.keyField);
    return r;
}

} // namespace

RecordSaveResult SaveRecord(db::Connection &connection, const LoginContext &login, const RecordTarget &target,
                            db::DataSet &record, const InSaveTransaction &also)
{
    if (Status s = checkNames(target); !s)
        return databaseFailure(s.error());
    if (record.currentRow() < 0)
        return databaseFailure(QStringLiteral("There is no record to save."));

    // The result outlives the inner block, while the transaction ends with it. The record is put
    // back into editing, or the log written, only once the transaction is closed.
    RecordSaveResult result;
    {
        db::Transaction tx(connection);
        if (!tx.started())
            return databaseFailure(tx.beginStatus().error());
        result = writeRecord(connection, login, target, record, also);
        if (result.ok()) {
            if (Status s = tx.commit(); !s)
                result = databaseFailure(s.error());
        }
    }
    if (!result.ok()) {
        // A new row loses the key it was given, because that key belongs to the attempt that was
        // rolled back; the next save makes another.
        record.edit();
        if (target.adding)
            record.setValue(target.keyField, QVariant());
        return result;
    }
    // From here on the record counts as saved. A failing log row shows up in result.log only, and
    // result.ok() stays true.
    record.acceptChanges();
    const QString entry = target.adding ? AddRecordLogText(target.moduleCName) : ModifyRecordLogText(target.moduleCName);
    result.log = WriteUserLog(connection, login.CurrentUserName, entry);
    return result;
}

// A code of blanks counts as empty, and one that is already there is kept. The proposal goes into
// the data set only; whether another row holds it is checked by SaveRecord when the target names a
// codeField.
Status ProposeRecordCode(db::Connection &connection, const QString &table, const QString &codeField, int length,
                         db::DataSet &record)
{
    if (!record.text(codeField).trimmed().isEmpty())
        return {};
    const Result<QString> code = GetNewCode(connection, table, codeField, length);
    if (!code)
        return Status::failure(code.error());
    if (!record.setValue(codeField, *code))
        return Status::failure(QStringLiteral("The record has no field %1.").arg(codeField));
    return {};
}

} // namespace tvx::frame
