#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QString>
#include <QVariant>

namespace tvx::frame {

// Helpers for the in-memory data sets behind grids. None of them writes to the database;
// rows they delete or change are written when the data set's changes are applied.

// Posts the row being edited or inserted, if any, so that a walk over the rows starts
// from posted values; the refusal of beforePost comes back as the failure.
Status PostPendingEdit(db::DataSet &rows);

// Shows only the rows the predicate accepts; nullptr shows every row.
Status SetDataSetFilter(db::DataSet &rows, db::DataSet::RowPredicate predicate);

// Deletes the rows whose field is null or an empty text (a blank stays), then shows every
// row again and moves to the first.
Status DeleteBlankRows(db::DataSet &rows, const QString &fieldName);

// Appends and posts blank rows until the data set holds rowCount rows (each new row runs
// the data set's after-insert hook); ends on the first row.
Status PadDataSetRows(db::DataSet &rows, int rowCount);

// Deletes every row shown; an edit in progress is given up.
void ClearDataSet(db::DataSet &rows);

// Sets the field to 1 (or 0) on every row, posting each.
Status SetFlagOnAllRows(db::DataSet &rows, bool value, const QString &fieldName);

// While dest is being edited or inserted: the values of source's last row go into dest's
// same-named fields. Nothing happens otherwise.
void CopyFieldValues(const db::DataSet &source, db::DataSet &dest);

// The largest whole-number value of the field over the rows shown; 0 when none is positive.
qint64 GetMaxInDataSet(const db::DataSet &rows, const QString &fieldName);

// True when at least two rows shown hold the value in the field, compared as text without
// regard to letter case, as the database's unique keys compare.
bool IsValueDuplicated(const db::DataSet &rows, const QString &fieldName, const QVariant &value);

// Sets the field of the current row where the rows have it (a row without the field is left
// alone); a value the field's type refuses fails with a message naming both.
Status SetFieldIfPresent(db::DataSet &rows, const QString &fieldName, const QVariant &value);

} // namespace tvx::frame
