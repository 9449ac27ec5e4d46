#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace tvx::db {

class Connection;

struct FieldInfo {
    QString name;
    QMetaType::Type type = QMetaType::QString;
    QString displayLabel;   // empty: the name
    QString displayFormat;  // e.g. "0.###" or "******" (cost masking)
    bool readOnly = false;
    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
};

enum class DataSetState { Browse, Edit, Insert };
enum class RowStatus { Unchanged, Modified, Inserted, Deleted };

// Told about changes so that grids can follow a data set without polling.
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
class DataSet {
public:
    DataSet();
    explicit DataSet(QList<FieldInfo> fields);
    DataSet(const DataSet &) = default;
    DataSet &operator=(const DataSet &) = default;
    DataSet(DataSet &&) noexcept = default;
    DataSet &operator=(DataSet &&) noexcept = default;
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
    void appendLoadedRow(QList<QVariant> values);
    void reserveRows(int count);

    // navigation over the visible rows
    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    int currentRow() const;            // -1 when empty
    bool setCurrentRow(int row);
    bool first();
    bool next();                        // past the last row: eof() becomes true
    bool prior();
    bool last();
    bool eof() const;
    bool bof() const;

    // values of the current row, or of a given visible row
    QVariant value(const QString &field) const;
    QVariant value(int row, const QString &field) const;
    QVariant valueAt(int row, int column) const;
    QString text(const QString &field) const { return value(field).toString(); }
    bool isNull(const QString &field) const { return value(field).isNull(); }
    // Sets a field of the current row; in Browse state this starts an edit of that row.
    // False when the field does not exist or there is no current row.
    bool setValue(const QString &field, const QVariant &value);
    bool setValueAt(int row, int column, const QVariant &value); // edits and posts that row

    // editing
    DataSetState state() const;
    bool edit();
    void append();                      // new row at the end, state Insert
    Status post();
    void cancel();
    bool deleteCurrent();               // marks the row deleted (or drops a new row)
    RowStatus rowStatus(int row) const;
    bool hasChanges() const;
    void acceptChanges();               // forget the change marks (after a save)
    void clear();                       // drops every row, keeps the fields

    // Hooks, run on the UI thread. beforePost may refuse with a message.
    std::function<Status(DataSet &)> beforePost;
    std::function<void(DataSet &)> afterPost;
    std::function<void(DataSet &)> afterInsert;
    std::function<void(DataSet &, const QString &field)> onFieldChange;

    // filter, locate, sort
    using RowPredicate = std::function<bool(const DataSet &, int rawRow)>;
    void setFilter(RowPredicate predicate); // nullptr shows every row
    bool isFiltered() const;
    QVariant rawValue(int rawRow, int column) const; // for predicates
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = true);
    struct SortKey { QString field; Qt::SortOrder order = Qt::AscendingOrder; };
    void sort(const QList<SortKey> &keys); // empty list: original order

    // Writes the changes into `table` in one transaction: deletes and updates find their
    // row by keyFields (original values), inserts write every field the table has.
    // On success the changes are accepted.
    Status applyUpdates(Connection &connection, const QString &table, const QStringList &keyFields);

    // persistence of the whole data set, change marks included
    Status saveToFile(const QString &fileName) const;
    static Result<DataSet> loadFromFile(const QString &fileName);

    void addObserver(DataSetObserver *observer);
    void removeObserver(DataSetObserver *observer);

private:
    struct Row {
        QList<QVariant> values;
        QList<QVariant> original; // values as loaded, for keys of updates and deletes
        RowStatus status = RowStatus::Unchanged;
    };
    void rebuildView();
    int rawIndex(int row) const;
    void notifyReset();

    QList<FieldInfo> m_fields;
    std::vector<Row> m_rows;
    std::vector<int> m_view;            // visible rows as indices into m_rows
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Browse;
    Row m_editBackup;                   // the row before edit(), restored by cancel()
    RowPredicate m_filter;
    QList<SortKey> m_sort;
    std::vector<DataSetObserver *> m_observers;
};

} // namespace tvx::db
