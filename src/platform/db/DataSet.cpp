/*
 * Keeps a table of rows in memory with a cursor, one open edit at a time and a status per row that
 * tells what changed since the last acceptChanges. Rows sit in m_rows in the order they were
 * added; m_view holds the raw indexes of the visible ones, and the row positions callers use are
 * positions in m_view. Filtering and sorting rebuild that view without moving the rows. Moving the
 * cursor to another row first posts an open edit, and a refused post stops the move. Field writes
 * open the edit themselves, tell the observers and run onFieldChange; post or cancel then closes
 * it.
 */
#include "platform/db/DataSet.h"

#include "platform/db/ValueCompare.h"

#include <algorithm>
#include <utility>

namespace tvx::db {

namespace {

// The null carries the field's type, so an empty cell still reports the metatype of its column.
QVariant nullOf(const FieldInfo &f) { return QVariant(QMetaType(f.type)); }

} // namespace

DataSet::DataSet() = default;

DataSet::DataSet(QList<FieldInfo> fields) : m_fields(std::move(fields)) {}

// Handlers are copied along with the data, but observers stay with the source: they registered
// with that object and must add themselves to the copy.
DataSet::DataSet(const DataSet &other)
    : beforePost(other.beforePost), afterPost(other.afterPost), afterInsert(other.afterInsert),
      onFieldChange(other.onFieldChange)
{
    assignData(other);
}

// Assignment replaces the data and keeps this object's own handlers and observers, which is why it
// ends with a reset notice while the copy constructor has nobody to tell.
DataSet &DataSet::operator=(const DataSet &other)
{
    if (this != &other) {
        assignData(other);
        notifyReset();
    }
    return *this;
}

DataSet::DataSet(DataSet &&other) noexcept
    : beforePost(std::move(other.beforePost)), afterPost(std::move(other.afterPost)),
      afterInsert(std::move(other.afterInsert)), onFieldChange(std::move(other.onFieldChange))
{
    assignData(std::move(other));
}

DataSet &DataSet::operator=(DataSet &&other) noexcept
{
    if (this != &other) {
        assignData(std::move(other));
        notifyReset();
    }
    return *this;
}

DataSet::~DataSet() = default;

void DataSet::assignData(const DataSet &other)
{
    m_fields = other.m_fields;
    m_rows = other.m_rows;
    m_view = other.m_view;
    m_current = other.m_current;
    m_eof = other.m_eof;
    m_bof = other.m_bof;
    m_state = other.m_state;
    m_editBefore = other.m_editBefore;
    m_filter = other.m_filter;
    m_sort = other.m_sort;
}

// The cursor, the flags and the state are exchanged rather than copied, and the rows and view are
// cleared explicitly, so the source ends as a set without rows, in Browse. A stale m_current there
// would index an emptied view.
void DataSet::assignData(DataSet &&other)
{
    m_fields = std::move(other.m_fields);
    m_rows = std::move(other.m_rows);
    m_view = std::move(other.m_view);
    m_current = std::exchange(other.m_current, -1);
    m_eof = std::exchange(other.m_eof, true);
    m_bof = std::exchange(other.m_bof, true);
    m_state = std::exchange(other.m_state, DataSetState::Browse);
    m_editBefore = std::move(other.m_editBefore);
    other.m_editBefore.clear();
    m_filter = std::move(other.m_filter);
    m_sort = std::move(other.m_sort);
    other.m_rows.clear();
    other.m_view.clear();
}

// ---- structure

int DataSet::fieldCount() const { return int(m_fields.size()); }

const FieldInfo &DataSet::field(int index) const { return m_fields.at(index); }

FieldInfo &DataSet::field(int index) { return m_fields[index]; }

// Matches without regard to case and returns the first hit. The -1 for an unknown name can be
// passed on as a column: the value readers and setters check the range themselves.
int DataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    names.reserve(m_fields.size());
    for (const FieldInfo &f : m_fields)
        names << f.name;
    return names;
}

// Extends hidden and deleted rows too, since values are indexed by column without a per-row length
// check. An empty original means no snapshot was taken and must stay empty; a filled one grows so
// that it keeps lining up with the fields.
void DataSet::addField(const FieldInfo &field)
{
    m_fields.append(field);
    const QVariant null = nullOf(field);
    auto extend = [&null](Row &r) {
        r.values.append(null);
        if (!r.original.isEmpty())
            r.original.append(null);
    };
    for (Row &r : m_rows)
        extend(r);
    notifyReset();
}

// Surplus values are cut and missing ones filled with typed nulls, so a row has one value per
// field: with 4 fields, 6 values become 4 and 2 values gain 2 nulls. A row that fails the filter
// is stored but not announced. The first visible row becomes the current one, with bof set.
void DataSet::appendLoadedRow(QList<QVariant> values)
{
    if (values.size() > m_fields.size())
        values.resize(m_fields.size());
    while (values.size() < m_fields.size())
        values.append(nullOf(m_fields[values.size()]));
    m_rows.push_back(Row{std::move(values), {}, RowStatus::Unchanged});
    const int pos = placeInView(int(m_rows.size()) - 1);
    if (pos < 0)
        return;
    notify([pos](DataSetObserver *o) { o->rowInserted(pos); });
    if (m_current < 0)
        moveTo(0, true, false);
}

void DataSet::reserveRows(int count)
{
    m_rows.reserve(std::max(count, 0));
    m_view.reserve(std::max(count, 0));
}

// ---- navigation

int DataSet::rowCount() const { return int(m_view.size()); }

int DataSet::currentRow() const { return m_view.empty() ? -1 : m_current; }

// Choosing the row that is already current leaves an open edit open; going to another one posts it
// first.
bool DataSet::setCurrentRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    if (row != m_current && !leaveEdit())
        return false;
    moveTo(row, false, false);
    return true;
}

bool DataSet::first() { return moveToEdge(true); }

bool DataSet::last() { return moveToEdge(false); }

bool DataSet::moveToEdge(bool toFirst)
{
    if (!leaveEdit())
        return false;
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return false;
    }
    moveTo(toFirst ? 0 : rowCount() - 1, toFirst, !toFirst);
    return true;
}

// On the last row the cursor stays put and eof is raised by the failed step. With 3 rows, next()
// from row 0 succeeds twice and the third call returns false with eof set, so a loop that tests
// eof() still handles row 2.
bool DataSet::next()
{
    if (!leaveEdit() || m_view.empty())
        return false;
    if (m_current + 1 < rowCount()) {
        moveTo(m_current + 1, false, false);
        return true;
    }
    m_bof = false;
    m_eof = true;
    return false;
}

bool DataSet::prior()
{
    if (!leaveEdit() || m_view.empty())
        return false;
    if (m_current > 0) {
        moveTo(m_current - 1, false, false);
        return true;
    }
    m_eof = false;
    m_bof = true;
    return false;
}

bool DataSet::eof() const { return m_view.empty() || m_eof; }

bool DataSet::bof() const { return m_view.empty() || m_bof; }

// The flags are set before the early return because they can change while the position does not,
// as with first() on row 0. Observers hear about position changes alone.
void DataSet::moveTo(int row, bool bof, bool eof)
{
    m_bof = bof;
    m_eof = eof;
    if (row == m_current)
        return;
    m_current = row;
    notify([row](DataSetObserver *o) { o->currentRowChanged(row); });
}

// False means that beforePost refused the row; the edit is then still open and the caller must not
// move.
bool DataSet::leaveEdit()
{
    return m_state == DataSetState::Browse || post().ok();
}

int DataSet::rawIndex(int row) const
{
    return row >= 0 && row < rowCount() ? m_view[size_t(row)] : -1;
}

// ---- values

QVariant DataSet::value(const QString &field) const { return value(m_current, field); }

QVariant DataSet::value(int row, const QString &field) const { return valueAt(row, fieldIndex(field)); }

QVariant DataSet::valueAt(int row, int column) const
{
    const int raw = rawIndex(row);
    return raw >= 0 ? rawValue(raw, column) : QVariant();
}

// Reads the cell in place without copying a QVariant. A position or column out of range gives 0.0,
// and so does a value that does not convert to a number.
double DataSet::numberAt(int row, int column) const
{
    const int raw = rawIndex(row);
    if (raw < 0 || column < 0 || column >= fieldCount())
        return 0.0;
    return m_rows[size_t(raw)].values[column].toDouble();
}

// Takes an index into m_rows, so it also reaches rows that are filtered out or deleted, which
// valueAt cannot.
QVariant DataSet::rawValue(int rawRow, int column) const
{
    if (rawRow < 0 || rawRow >= int(m_rows.size()) || column < 0 || column >= fieldCount())
        return {};
    return m_rows[size_t(rawRow)].values[column];
}

QVariant DataSet::rawValue(int rawRow, const QString &field) const { return rawValue(rawRow, fieldIndex(field)); }

bool DataSet::setValue(const QString &field, const QVariant &value)
{
    return setCurrentValue(fieldIndex(field), value);
}

bool DataSet::setValue(int column, const QVariant &value) { return setCurrentValue(column, value); }

// Writes and posts in one step. If the row is already being edited, its pending changes are posted
// together with this one.
bool DataSet::setValueAt(int row, int column, const QVariant &value)
{
    if (column < 0 || column >= fieldCount() || !setCurrentRow(row))
        return false;
    return setCurrentValue(column, value) && post().ok();
}

// Conversion comes before edit(), so a value that does not fit the field leaves the state as it
// was. Writing an equal value succeeds and opens the edit, but tells nobody and runs no handler.
bool DataSet::setCurrentValue(int column, const QVariant &value)
{
    if (column < 0 || column >= fieldCount() || m_current < 0)
        return false;
    // A value of the field's own type needs no conversion; most writes are numbers that code
    // computed for a number field.
    const QMetaType::Type type = m_fields[column].type;
    std::optional<QVariant> converted;
    if (value.metaType().id() != int(type)) {
        converted = valueForField(value, type);
        if (!converted)
            return false;
    }
    const QVariant &stored = converted ? *converted : value;
    if (!edit())
        return false;
    QVariant &cell = m_rows[size_t(m_view[size_t(m_current)])].values[column];
    if (sameValue(cell, stored, Qt::CaseSensitive))
        return true;
    // Swapped rather than assigned: assigning clears the cell through a call first.
    QVariant previous(stored);
    // After the swap, previous holds the old cell value. The first old value per column is kept
    // for cancel and post: a cell going 5, 7, 9 in one edit is remembered as 5. Inserted rows
    // record nothing, because cancelling one removes the whole row.
    cell.swap(previous);
    if (m_state == DataSetState::Edit
        && std::none_of(m_editBefore.begin(), m_editBefore.end(), [column](const auto &c) { return c.first == column; }))
        m_editBefore.emplace_back(column, previous);
    const int row = m_current;
    notify([row](DataSetObserver *o) { o->rowChanged(row); });
    if (onFieldChange) {
        // Handlers write further fields; each nested change sees its own previous value.
        const QVariant *outer = std::exchange(m_previousValue, &previous);
        onFieldChange(*this, m_fields[column].name);
        m_previousValue = outer;
    }
    return true;
}

// Has a value while onFieldChange runs and is an invalid QVariant otherwise. The reference points
// to a local of setCurrentValue, so a handler that needs it later must copy it.
const QVariant &DataSet::previousValue() const
{
    static const QVariant none;
    return m_previousValue ? *m_previousValue : none;
}

// Rebuilds the full row as it was when the edit opened, by laying the remembered old values over
// the current ones.
QList<QVariant> DataSet::valuesBeforeEdit(const Row &row) const
{
    QList<QVariant> values = row.values;
    for (const auto &[column, before] : m_editBefore)
        values[column] = before;
    return values;
}

// ---- editing

DataSetState DataSet::state() const { return m_state; }

// Succeeds without effect when an edit or insert is already open, which lets setCurrentValue call
// it for each write.
bool DataSet::edit()
{
    if (m_state != DataSetState::Browse)
        return true;
    if (m_current < 0)
        return false;
    m_editBefore.clear();
    m_state = DataSetState::Edit;
    return true;
}

// The new row goes to the end of the view whatever the sort or filter says, and stays there until
// the view is next rebuilt. The state is Insert before observers and afterInsert run, so defaults
// written by afterInsert belong to the same insert.
bool DataSet::append()
{
    if (!leaveEdit())
        return false;
    Row row;
    row.values.reserve(m_fields.size());
    for (const FieldInfo &f : m_fields)
        row.values.append(nullOf(f));
    row.status = RowStatus::Inserted;
    m_rows.push_back(std::move(row));
    m_view.push_back(int(m_rows.size()) - 1);
    m_editBefore.clear();
    m_state = DataSetState::Insert;
    const int pos = rowCount() - 1;
    notify([pos](DataSetObserver *o) { o->rowInserted(pos); });
    moveTo(pos, false, false);
    if (afterInsert)
        afterInsert(*this);
    return true;
}

// A failing beforePost returns with the edit still open and its values in place. Posting does not
// sort or filter again, so the row keeps its position even when its new values would put it
// elsewhere.
Status DataSet::post()
{
    if (m_state == DataSetState::Browse)
        return {};
    if (beforePost) {
        if (Status s = beforePost(*this); !s)
            return s;
    }
    Row &row = m_rows[size_t(m_view[size_t(m_current)])];
    // The snapshot is taken once, when an unchanged row first really differs: later edits keep the
    // older original, and inserted rows have none. A cell changed from 5 to 7 and back to 5 leaves
    // the row Unchanged. Values written by beforePost count too.
    if (m_state == DataSetState::Edit && row.status == RowStatus::Unchanged) {
        for (const auto &[column, before] : m_editBefore) {
            if (!sameValue(row.values[column], before, Qt::CaseSensitive)) {
                row.original = valuesBeforeEdit(row);
                row.status = RowStatus::Modified;
                break;
            }
        }
    }
    // The edit is closed before anyone is told, so an observer or afterPost can move the cursor
    // without posting this row again.
    m_state = DataSetState::Browse;
    m_editBefore.clear();
    const int pos = m_current;
    notify([pos](DataSetObserver *o) { o->rowChanged(pos); });
    if (afterPost)
        afterPost(*this);
    return {};
}

// Puts the remembered values back for an edit and erases the row for an insert; in Browse nothing
// happens. The row status needs no repair because post is what changes it.
void DataSet::cancel()
{
    const DataSetState was = m_state;
    m_state = DataSetState::Browse;
    if (was == DataSetState::Edit) {
        QList<QVariant> &values = m_rows[size_t(m_view[size_t(m_current)])].values;
        for (auto &[column, before] : m_editBefore)
            values[column] = std::move(before);
        m_editBefore.clear();
        const int pos = m_current;
        notify([pos](DataSetObserver *o) { o->rowChanged(pos); });
    } else if (was == DataSetState::Insert) {
        eraseRaw(m_view[size_t(m_current)]);
    }
}

bool DataSet::deleteCurrent()
{
    if (m_current < 0)
        return false;
    if (m_state == DataSetState::Insert) {
        cancel();
        return true;
    }
    // Pending edits are dropped first, so a row marked Deleted holds its last posted values.
    cancel();
    const int raw = m_view[size_t(m_current)];
    Row &row = m_rows[size_t(raw)];
    // A row added since the last acceptChanges disappears altogether, while others stay in m_rows
    // as Deleted, out of the view, until the changes are accepted.
    if (row.status == RowStatus::Inserted) {
        eraseRaw(raw);
    } else {
        row.status = RowStatus::Deleted;
        dropFromView(m_current);
    }
    return true;
}

RowStatus DataSet::rowStatus(int row) const
{
    const int raw = rawIndex(row);
    return raw >= 0 ? m_rows[size_t(raw)].status : RowStatus::Unchanged;
}

// An open edit or insert counts as a change even before a value has been written.
bool DataSet::hasChanges() const
{
    if (m_state != DataSetState::Browse)
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const Row &r) { return r.status != RowStatus::Unchanged; });
}

// Removing deleted rows shifts the raw indexes, so the view is renumbered. With row 1 of 4
// deleted, newIndex is 0, -1, 1, 2 and a view of 3, 0, 2 becomes 2, 0, 1. Deleted rows are not in
// the view, so the -1 is not looked up. Positions and visible values stay the same, and no notice
// is sent.
void DataSet::acceptChanges()
{
    std::vector<int> newIndex(m_rows.size(), -1);
    int kept = 0;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].status != RowStatus::Deleted)
            newIndex[i] = kept++;
    if (kept != int(m_rows.size())) {
        m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                    [](const Row &r) { return r.status == RowStatus::Deleted; }),
                     m_rows.end());
        for (int &raw : m_view)
            raw = newIndex[size_t(raw)];
    }
    for (Row &r : m_rows) {
        r.status = RowStatus::Unchanged;
        r.original.clear();
    }
}

// Drops an open edit without posting it. The fields, filter and sort keys remain and apply to rows
// loaded afterwards.
void DataSet::clear()
{
    m_rows.clear();
    m_view.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_state = DataSetState::Browse;
    m_editBefore.clear();
    notifyReset();
}

void DataSet::dropFromView(int pos)
{
    m_view.erase(m_view.begin() + pos);
    notify([pos](DataSetObserver *o) { o->rowRemoved(pos); });
    if (m_view.empty()) {
        m_current = -1;
        m_bof = m_eof = true;
        notify([](DataSetObserver *o) { o->currentRowChanged(-1); });
        return;
    }
    // The cursor stays on its row when an earlier one goes (cursor 3, row 1 removed, gives 2).
    // When its own row goes it takes the following one, or the new last row at the end: of 5 rows
    // with the cursor on 4, it lands on 3.
    const int row = pos < m_current ? m_current - 1 : std::min(m_current, rowCount() - 1);
    m_current = -1; // the row under the cursor changed even when its position did not
    moveTo(row, false, false);
}

void DataSet::eraseRaw(int raw)
{
    // The position must be found before the renumbering below, which gives the next row this same
    // raw index. The search runs backwards, where a freshly appended row is met at once.
    const auto it = std::find(m_view.rbegin(), m_view.rend(), raw);
    m_rows.erase(m_rows.begin() + raw);
    for (int &r : m_view)
        if (r > raw)
            --r;
    // Turns the reverse iterator into a forward position: for the last of 4 entries the distance
    // to rend() is 4, giving 3. A row hidden by the filter has no entry, and nothing is announced.
    if (it != m_view.rend())
        dropFromView(int(m_view.rend() - it) - 1);
}

// ---- filter, locate, sort

bool DataSet::setFilter(RowPredicate predicate)
{
    if (!leaveEdit())
        return false;
    m_filter = std::move(predicate);
    rebuildView();
    return true;
}

bool DataSet::isFiltered() const { return bool(m_filter); }

// Searches the visible rows from the top, not from the cursor, and leaves the cursor alone when
// nothing matches. An open edit is posted before the search, even if it then finds nothing.
bool DataSet::locate(const QString &field, const QVariant &value, bool caseInsensitive)
{
    const int column = fieldIndex(field);
    if (column < 0 || !leaveEdit())
        return false;
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < rowCount(); ++row) {
        if (sameValue(m_rows[size_t(m_view[size_t(row)])].values[column], value, cs)) {
            moveTo(row, false, false);
            return true;
        }
    }
    return false;
}

bool DataSet::sort(const QList<SortKey> &keys)
{
    if (!leaveEdit())
        return false;
    m_sort = keys;
    rebuildView();
    return true;
}

// Keys naming an unknown field are skipped, so a sort made up of such keys leaves the rows in raw
// order.
std::vector<std::pair<int, bool>> DataSet::sortColumns() const
{
    std::vector<std::pair<int, bool>> columns;
    for (const SortKey &k : m_sort)
        if (const int c = fieldIndex(k.field); c >= 0)
            columns.emplace_back(c, k.order == Qt::DescendingOrder);
    return columns;
}

bool DataSet::rowLess(int rawA, int rawB, const std::vector<std::pair<int, bool>> &columns) const
{
    const Row &a = m_rows[size_t(rawA)];
    const Row &b = m_rows[size_t(rawB)];
    for (const auto &[column, descending] : columns) {
        if (const int c = compareValues(a.values[column], b.values[column]); c != 0)
            return descending ? c > 0 : c < 0;
    }
    return false;
}

bool DataSet::passesFilter(int raw) const { return !m_filter || m_filter(*this, raw); }

int DataSet::placeInView(int raw)
{
    if (!passesFilter(raw))
        return -1;
    const auto columns = sortColumns();
    if (columns.empty()) {
        m_view.push_back(raw);
        return rowCount() - 1;
    }
    // upper_bound puts a row after those with equal keys, matching the stable order of sortView.
    // Among keys 10, 20, 20, 30 a new 20 goes to position 3; a cursor on 3 moves to 4 and so stays
    // on the 30.
    const auto it = std::upper_bound(m_view.begin(), m_view.end(), raw,
                                     [&](int a, int b) { return rowLess(a, b, columns); });
    const int pos = int(it - m_view.begin());
    m_view.insert(it, raw);
    if (m_current >= pos)
        ++m_current;
    return pos;
}

void DataSet::rebuildView()
{
    // The current row is remembered by raw index, since its position may change. If it is still
    // visible the cursor follows it; otherwise the cursor goes to the first row, or to -1 when
    // none is left.
    const int keep = rawIndex(m_current);
    m_view.clear();
    for (size_t raw = 0; raw < m_rows.size(); ++raw)
        if (m_rows[raw].status != RowStatus::Deleted && passesFilter(int(raw)))
            m_view.push_back(int(raw));
    if (const auto columns = sortColumns(); !columns.empty())
        sortView(columns);
    const auto it = std::find(m_view.begin(), m_view.end(), keep);
    if (it != m_view.end()) {
        m_current = int(it - m_view.begin());
        m_bof = m_eof = false;
    } else {
        m_current = m_view.empty() ? -1 : 0;
        m_bof = true;
        m_eof = m_view.empty();
    }
    notifyReset();
}

void DataSet::sortView(const std::vector<std::pair<int, bool>> &columns)
{
    // Keys are prepared once per row: folding texts in every comparison made sorting a
    // large list several times slower.
    const size_t keyCount = columns.size();
    // One flat array holds the keys row by row: with 2 sort columns, the second key of row 2 is at
    // 2 * 2 + 1 = 5. The sort moves positions in order, so keys and m_view stay put and these
    // offsets remain valid throughout.
    std::vector<SortValue> keys(m_view.size() * keyCount);
    std::vector<int> order(m_view.size());
    for (size_t i = 0; i < m_view.size(); ++i) {
        order[i] = int(i);
        for (size_t k = 0; k < keyCount; ++k)
            keys[i * keyCount + k] = sortValueOf(m_rows[size_t(m_view[i])].values[columns[k].first]);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keyCount; ++k) {
            const int c = compareSortValues(keys[size_t(a) * keyCount + k], keys[size_t(b) * keyCount + k]);
            if (c != 0)
                return columns[k].second ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<int> sorted(m_view.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = m_view[size_t(order[i])];
    m_view = std::move(sorted);
}

// ---- observers

void DataSet::addObserver(DataSetObserver *observer)
{
    // Null and repeated registrations are ignored, so an observer is told once per event and one
    // removal is enough.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void DataSet::removeObserver(DataSetObserver *observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

template <typename F>
void DataSet::notify(F &&f) const
{
    if (m_observers.empty())
        return;
    // An observer may remove itself (or another) while being told.
    const std::vector<DataSetObserver *> observers = m_observers;
    // Looping over the copy keeps the iteration valid when the list changes, and the lookup in the
    // live list skips an observer removed by an earlier one. One added meanwhile hears from the
    // next event on.
    for (DataSetObserver *o : observers)
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
            f(o);
}

// Observers get the reset first and the cursor second, so the row number they receive refers to
// the new contents; it is -1 when no row is visible.
void DataSet::notifyReset()
{
    const int row = currentRow();
    notify([row](DataSetObserver *o) {
        o->dataSetReset();
        o->currentRowChanged(row);
    });
}

} // namespace tvx::db
