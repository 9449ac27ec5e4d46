#pragma once

#include "platform/db/DataSet.h"
#include "platform/grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <vector>

namespace tvx::grid {

// A table model over a data set that follows it through its observer interface: the
// model's rows are the data set's visible rows, its columns the grid's columns (one per
// field when none are set). Cells are read when shown, never ahead, so a list of any
// length opens as fast as a short one.
//
// An edited cell goes into the data set's current row, which becomes the cell's row and
// stays in Edit state until the cursor leaves it, as in a data-aware grid. Masked columns
// (display format of asterisks) show the mask and cannot be edited; the value stays
// readable under RawValueRole for code. Vertical header texts are record numbers.
class DataSetModel : public QAbstractTableModel, private db::DataSetObserver {
    Q_OBJECT
public:
    enum Role {
        RawValueRole = Qt::UserRole,    // the field value as the data set holds it
        SheetValueRole,                 // what a worksheet export writes: numbers as numbers, the rest as shown
    };

    explicit DataSetModel(QObject *parent = nullptr);
    ~DataSetModel() override;

    // The data set is not owned; detach it (nullptr) before it goes away.
    void setDataSet(db::DataSet *dataSet);
    db::DataSet *dataSet() const { return m_dataSet; }

    // Empty: one column per field, captioned with the field's label.
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    const GridColumn &column(int column) const { return m_columns.at(column); }
    int columnOfField(const QString &field) const; // -1 when no column shows it
    int fieldIndex(int column) const;              // the data set's field, -1 when absent

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // Colours of whole rows: given a data set row and Qt::BackgroundRole or
    // Qt::ForegroundRole, the brush (or nothing, for the style's own). None by default.
    using RowStyle = std::function<QVariant(const db::DataSet &rows, int row, int role)>;
    void setRowStyle(RowStyle style) { m_rowStyle = std::move(style); }

    // True while rows are being inserted or removed: views adjusting their current index
    // then must not move the data set's cursor, which is already where it belongs.
    bool isChangingRows() const { return m_pending != Pending::None; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The data set's cursor moved (-1: no rows).
    void cursorMoved(int row);
    // The operator changed the value of a cell (code that sets fields never sends it).
    void cellEdited(int row, int column);

private:
    void dataSetReset() override;
    void rowInserted(int row) override;
    void rowRemoved(int row) override;
    void rowChanged(int row) override;
    void currentRowChanged(int row) override;

    void resolveColumns();
    bool isMaskedColumn(int column) const;
    // Bool fields, and the fields of columns marked as check boxes.
    bool isCheckColumn(int column) const;
    bool isEditable(int column) const;
    int dataSetRow(int row) const; // -1 for the row a removal took away

    db::DataSet *m_dataSet = nullptr;
    QList<GridColumn> m_columns;
    bool m_autoColumns = true;
    std::vector<int> m_fieldIndex;
    bool m_readOnly = false;
    RowStyle m_rowStyle;
    int m_rows = 0;
    // The data set tells of an insert or a removal after it happened, while the model must
    // announce it before; between the two the model still shows the rows as they were.
    enum class Pending { None, Insert, Remove };
    Pending m_pending = Pending::None;
    int m_pendingRow = -1;
};

} // namespace tvx::grid
