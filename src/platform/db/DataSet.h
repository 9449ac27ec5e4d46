#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace tvx::db {

class Connection;

struct FieldInfo {
    QString name;
    QMetaType::Type type = QMetaType::QString;
    QString displayLabel;   // empty: the name
    QString displayFormat;  // e.g. "0.###" or "******" (cost masking)
    bool readOnly = false;  // for editors (grids); code may still set the field
    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
};

enum class DataSetState { Browse, Edit, Insert };
enum class RowStatus { Unchanged, Modified, Inserted, Deleted };

// What applyUpdates does with the change marks after writing them. KeepChanges is for a
// caller that writes several data sets in its own transaction: it accepts the changes of
// each one only once that transaction has committed, so a rollback loses nothing.
enum class ApplyMode { AcceptChanges, KeepChanges };

// Told about changes so that grids can follow a data set without polling. An observer
// removes itself before it goes away.
class DataSetObserver {
public:
    virtual ~DataSetObserver() = default;
    virtual void dataSetReset() {}
    virtual void rowInserted(int /*row*/) {}
    virtual void rowRemoved(int /*row*/) {}
    virtual void rowChanged(int /*row*/) {}
    virtual void currentRowChanged(int /*row*/) {}
};

// Client-side rows opened by SQL: the whole result is held in memory, edited there, and
// written back in one transaction by applyUpdates(). Field names compare without regard
// to letter case. Row numbers are positions among the visible rows (filter and sort
// applied, deleted rows left out).
//
// The cursor behaves as a recordset's: first() sets bof(), last() and a next() past the
// last row set eof(), the current row staying on the edge row; an empty set has both.
// Moving the cursor, sorting or filtering while a row is edited posts it first, and does
// not happen when the post is refused.
//
// Copies and moves carry the rows and the hooks but never the observers. Assigning another
// data set replaces the fields and rows only: the target keeps its hooks and observers
// (the observers see a reset), so a window may reopen its data set by assignment.
class DataSet {
public:
    DataSet();
    explicit DataSet(QList<FieldInfo> fields);
    DataSet(const DataSet &other);
    DataSet &operator=(const DataSet &other);
    DataSet(DataSet &&other) noexcept;
    DataSet &operator=(DataSet &&other) noexcept;
    ~DataSet();

    // structure
    int fieldCount() const;
    const FieldInfo &field(int index) const;
    FieldInfo &field(int index);
    int fieldIndex(const QString &name) const; // -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;
    void addField(const FieldInfo &field); // existing rows get null

    // Used by the loaders: appends a row as it came from the database (status Unchanged).
    // Missing values are null, surplus ones dropped.
    void appendLoadedRow(QList<QVariant> values);
    void reserveRows(int count);

    // navigation over the visible rows
    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    int currentRow() const;            // -1 when empty
    bool setCurrentRow(int row);
    bool first();
    bool next();                        // past the last row: eof() becomes true
    bool prior();                       // before the first row: bof() becomes true
    bool last();
    bool eof() const;
    bool bof() const;

    // values of the current row, or of a given visible row
    QVariant value(const QString &field) const;
    QVariant value(int row, const QString &field) const;
    QVariant valueAt(int row, int column) const;
    // The cell as a number (null, absent or not a number: 0), read without copying the value:
    // for arithmetic that reads many cells per change.
    double numberAt(int row, int column) const;
    QString text(const QString &field) const { return value(field).toString(); }
    bool isNull(const QString &field) const { return value(field).isNull(); }
    // Sets a field of the current row; in Browse state this starts an edit of that row.
    // Text given to a number, date or flag field is converted (empty text gives null).
    // False when the field does not exist, there is no current row, or the text does not
    // convert to the field's type.
    bool setValue(const QString &field, const QVariant &value);
    bool setValue(int column, const QVariant &value); // the same by column, for code that resolved it once
    bool setValueAt(int row, int column, const QVariant &value); // edits and posts that row

    // editing
    DataSetState state() const;
    bool edit();
    bool append();                      // new row at the end, state Insert; false when a pending post is refused
    Status post();
    void cancel();
    bool deleteCurrent();               // marks the row deleted (or drops a new row)
    RowStatus rowStatus(int row) const;
    bool hasChanges() const;            // marked rows, or a row being edited
    void acceptChanges();               // forget the change marks (after a save)
    void clear();                       // drops every row, keeps the fields

    // Hooks, run on the UI thread. beforePost may refuse with a message; onFieldChange runs
    // after setValue changed a value (never for loaded rows).
    std::function<Status(DataSet &)> beforePost;
    std::function<void(DataSet &)> afterPost;
    std::function<void(DataSet &)> afterInsert;
    std::function<void(DataSet &, const QString &field)> onFieldChange;
    // While onFieldChange runs: the value the changed field held before, so that a handler
    // refusing the change can put it back. Null outside the hook.
    const QVariant &previousValue() const;

    // Filter, locate, sort. The view is rebuilt when the filter or sort keys are set; rows
    // posted or appended afterwards keep their place until then.
    using RowPredicate = std::function<bool(const DataSet &, int rawRow)>;
    bool setFilter(RowPredicate predicate); // nullptr shows every row
    bool isFiltered() const;
    QVariant rawValue(int rawRow, int column) const; // for predicates
    QVariant rawValue(int rawRow, const QString &field) const;
    // Moves to the first visible row whose field equals value: texts compare with the given
    // case sensitivity, numbers by value (a text that reads as a number matches it).
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = true);
    // Multi-column sort: nulls before values, numbers by value, dates by time, texts without
    // regard to case; rows with equal keys keep their order. Unknown fields are ignored.
    struct SortKey { QString field; Qt::SortOrder order = Qt::AscendingOrder; };
    bool sort(const QList<SortKey> &keys); // empty list: original order
    const QList<SortKey> &sortKeys() const { return m_sort; }

    // Writes the changes into `table` in one transaction: deletes, then updates of the
    // changed columns, then inserts of the non-null fields the table has. Deletes and
    // updates find their row by keyFields (original values) and fail unless exactly one row
    // matches, so a row whose key another user changed, or that another user removed, is
    // reported; columns left unchanged here keep what others wrote meanwhile.
    // A failure rolls the transaction back and leaves every change mark in place. Values the
    // database assigns to new rows (identity keys) are not read back: reopen to edit them.
    Status applyUpdates(Connection &connection, const QString &table, const QStringList &keyFields,
                        ApplyMode mode = ApplyMode::AcceptChanges);

    // Persistence of the whole data set, change marks included. A row being edited is
    // saved as it was before the edit.
    Status saveToFile(const QString &fileName) const;
    static Result<DataSet> loadFromFile(const QString &fileName);

    void addObserver(DataSetObserver *observer);
    void removeObserver(DataSetObserver *observer);

private:
    // `original` stays empty until a loaded row is first changed, so unchanged rows cost
    // one list of values.
    struct Row {
        QList<QVariant> values;
        QList<QVariant> original;
        RowStatus status = RowStatus::Unchanged;
        const QList<QVariant> &originalValues() const { return original.isEmpty() ? values : original; }
    };
    void assignData(const DataSet &other);
    void assignData(DataSet &&other);
    bool setCurrentValue(int column, const QVariant &value);
    QList<QVariant> valuesBeforeEdit(const Row &row) const;
    int rawIndex(int row) const;
    bool leaveEdit();                   // posts a pending edit; false when refused
    void moveTo(int row, bool bof, bool eof);
    bool moveToEdge(bool toFirst);      // first() or last()
    void dropFromView(int pos);
    void eraseRaw(int raw);
    bool passesFilter(int raw) const;
    std::vector<std::pair<int, bool>> sortColumns() const; // (column, descending)
    bool rowLess(int rawA, int rawB, const std::vector<std::pair<int, bool>> &columns) const;
    void sortView(const std::vector<std::pair<int, bool>> &columns);
    int placeInView(int raw);           // position of a new raw row in the view, -1 when filtered out
    void rebuildView();
    template <typename F> void notify(F &&f) const;
    void notifyReset();

    QList<FieldInfo> m_fields;
    std::vector<Row> m_rows;
    std::vector<int> m_view;            // visible rows as indices into m_rows
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Browse;
    // The cells changed since edit(), each with the value it held before, in the order first
    // changed: cancel() puts them back and post() compares them, so that editing a row copies
    // only what changes rather than the whole row.
    std::vector<std::pair<int, QVariant>> m_editBefore;
    RowPredicate m_filter;
    QList<SortKey> m_sort;
    std::vector<DataSetObserver *> m_observers;
    const QVariant *m_previousValue = nullptr; // the changing cell's value before, while its hook runs
};

} // namespace tvx::db
