/*
 * Works through the rows a DataSet currently shows, moving its cursor where rows are changed and
 * reading by index where they are only inspected. The changing routines settle an edit in progress
 * first, mostly through PostPendingEdit, because a half-edited row would get in the way of
 * filtering or walking. Failures come back as a Status; on one, changes made to earlier rows stay.
 */
#include "shared/routines/DataSetRoutines.h"

namespace tvx::frame {

namespace {

Status noField(const QString &fieldName)
{
    return Status::failure(QStringLiteral("The data set has no field %1.").arg(fieldName));
}

// A null number would read as "0".
QString textOf(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

Status PostPendingEdit(db::DataSet &rows)
{
    if (rows.state() == db::DataSetState::Browse)
        return {};
    return rows.post();
}

Status SetDataSetFilter(db::DataSet &rows, db::DataSet::RowPredicate predicate)
{
    // Posting first lets the caller see the real reason of a refusal, where setFilter itself only
    // says no.
    if (auto posted = PostPendingEdit(rows); !posted)
        return posted;
    if (!rows.setFilter(std::move(predicate)))
        return Status::failure(QStringLiteral("The row being edited could not be posted."));
    return {};
}

Status DeleteBlankRows(db::DataSet &rows, const QString &fieldName)
{
    const int column = rows.fieldIndex(fieldName);
    if (column < 0)
        return noField(fieldName);
    // The predicate gets a raw row number, hence rawValue: the row may not be among those shown. A
    // text of one space is not empty and so is kept.
    auto blank = [column](const db::DataSet &ds, int raw) {
        const QVariant v = ds.rawValue(raw, column);
        return v.isNull() || v.toString().isEmpty();
    };
    if (auto filtered = SetDataSetFilter(rows, blank); !filtered)
        return filtered;
    // The filter now shows just the blank rows, so deleting the first one until none is left
    // removes them all. A refused delete must leave the loop, or it would try the same row for
    // ever.
    while (!rows.isEmpty()) {
        rows.first();
        if (!rows.deleteCurrent())
            break;
    }
    // Also needed after a broken-off loop, since the rows with a value are still hidden.
    if (auto shown = SetDataSetFilter(rows, nullptr); !shown)
        return shown;
    rows.first();
    return {};
}

Status PadDataSetRows(db::DataSet &rows, int rowCount)
{
    if (auto posted = PostPendingEdit(rows); !posted)
        return posted;
    // The gap is worked out once: 3 rows and a rowCount of 10 give 7 appends, while 12 rows give
    // -2 and no pass. Rows beyond rowCount are not removed.
    for (int missing = rowCount - rows.rowCount(); missing > 0; --missing) {
        if (!rows.append())
            return Status::failure(QStringLiteral("A blank row could not be appended."));
        if (auto posted = rows.post(); !posted)
            return posted;
    }
    rows.first();
    return {};
}

void ClearDataSet(db::DataSet &rows)
{
    // Cancelled and not posted, so a row that would be refused cannot stand in the way of the
    // clearing.
    if (rows.state() != db::DataSetState::Browse)
        rows.cancel();
    while (!rows.isEmpty()) {
        rows.first();
        if (!rows.deleteCurrent())
            break;
    }
}

Status SetFlagOnAllRows(db::DataSet &rows, bool value, const QString &fieldName)
{
    if (!rows.hasField(fieldName))
        return noField(fieldName);
    if (auto posted = PostPendingEdit(rows); !posted)
        return posted;
    // The loop below works on a row before it asks for the next, so it needs at least one.
    if (rows.isEmpty())
        return {};
    rows.first();
    do {
        if (!rows.setValue(fieldName, value ? 1 : 0))
            return Status::failure(QStringLiteral("The field %1 does not take a flag.").arg(fieldName));
        // Posted before next() moves on, so a refusal is reported while its row is still current.
        if (auto posted = rows.post(); !posted)
            return posted;
    } while (rows.next());
    return {};
}

void CopyFieldValues(const db::DataSet &source, db::DataSet &dest)
{
    if (dest.state() == db::DataSetState::Browse || source.isEmpty())
        return;
    // Walking every source row would leave the last row's values anyway.
    const int last = source.rowCount() - 1;
    for (const QString &name : source.fieldNames())
        if (dest.hasField(name))
            dest.setValue(name, source.value(last, name));
}

qint64 GetMaxInDataSet(const db::DataSet &rows, const QString &fieldName)
{
    // Starting from 0 keeps negative numbers out: -5, 3 and 7 give 7, and -5 alone gives 0. Text
    // that is no number is passed over.
    qint64 max = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        bool ok = false;
        const qint64 n = rows.value(row, fieldName).toLongLong(&ok);
        if (ok && n > max)
            max = n;
    }
    return max;
}

bool IsValueDuplicated(const db::DataSet &rows, const QString &fieldName, const QVariant &value)
{
    if (!rows.hasField(fieldName))
        return false;
    const QString wanted = textOf(value);
    int found = 0;
    // The row that holds the value counts too, so one match is normal and the second makes the
    // duplicate, where the loop stops. Null and empty text match each other.
    for (int row = 0; row < rows.rowCount() && found < 2; ++row)
        if (textOf(rows.value(row, fieldName)).compare(wanted, Qt::CaseInsensitive) == 0)
            ++found;
    return found >= 2;
}

Status SetFieldIfPresent(db::DataSet &rows, const QString &fieldName, const QVariant &value)
{
    // The order of the test matters: setValue runs only when the field exists, and a missing field
    // counts as success.
    if (!rows.hasField(fieldName) || rows.setValue(fieldName, value))
        return {};
    return Status::failure(
        QStringLiteral("The field %1 can not take the value \"%2\".").arg(fieldName, value.toString()));
}

} // namespace tvx::frame
