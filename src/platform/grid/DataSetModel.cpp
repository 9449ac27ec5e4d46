/*
 * Presents a data set as a Qt table model. Notifications from the data set are turned into model
 * signals, while edits go the other way: setData() moves the data set's cursor to the edited row
 * and writes there. m_rows holds the row count the views have been told, which differs from the
 * data set's by one while an insert or removal is being announced; dataSetRow() bridges that gap.
 * m_fieldIndex links columns to fields, so resolveColumns() has to run inside each model reset
 * that changes the data set or the columns.
 */
#include "platform/grid/DataSetModel.h"

#include "platform/grid/DisplayFormat.h"

namespace tvx::grid {

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

DataSetModel::~DataSetModel()
{
    // The data set keeps a pointer to this observer, which must not outlive the model.
    if (m_dataSet)
        m_dataSet->removeObserver(this);
}

void DataSetModel::setDataSet(db::DataSet *dataSet)
{
    beginResetModel();
    if (m_dataSet)
        m_dataSet->removeObserver(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addObserver(this);
    m_pending = Pending::None;
    m_rows = m_dataSet ? m_dataSet->rowCount() : 0;
    resolveColumns();
    endResetModel();
    // Sent after the reset has ended, so that listeners find the new rows in place when they
    // follow the cursor.
    emit cursorMoved(m_dataSet ? m_dataSet->currentRow() : -1);
}

void DataSetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    // Remembered as a flag, because m_columns is filled from the fields and no longer tells
    // whether the list was given or derived.
    m_autoColumns = columns.isEmpty();
    m_columns = columns;
    resolveColumns();
    endResetModel();
}

void DataSetModel::resolveColumns()
{
    if (m_autoColumns) {
        m_columns.clear();
        for (int f = 0; m_dataSet && f < m_dataSet->fieldCount(); ++f) {
            GridColumn c;
            c.field = m_dataSet->field(f).name;
            c.caption = m_dataSet->field(f).label();
            c.fitContents = true;
            m_columns << c;
        }
    }
    // Starting from -1 leaves the columns without a field when there is no data set; data() then
    // returns nothing for them and isEditable() refuses them.
    m_fieldIndex.assign(size_t(m_columns.size()), -1);
    for (int c = 0; m_dataSet && c < m_columns.size(); ++c)
        m_fieldIndex[size_t(c)] = m_dataSet->fieldIndex(m_columns.at(c).field);
}

int DataSetModel::columnOfField(const QString &field) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int DataSetModel::fieldIndex(int column) const
{
    return column >= 0 && column < int(m_fieldIndex.size()) ? m_fieldIndex[size_t(column)] : -1;
}

void DataSetModel::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    // The empty role list means that all roles may have changed. Without rows or columns there is
    // no valid corner index to announce.
    if (m_rows > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1), {});
}

bool DataSetModel::isMaskedColumn(int column) const
{
    const int f = fieldIndex(column);
    return f >= 0 && format::isMask(m_dataSet->field(f).displayFormat);
}

bool DataSetModel::isCheckColumn(int column) const
{
    const int f = fieldIndex(column);
    // A mask wins over a check box, since a drawn check mark would reveal the value.
    if (f < 0 || isMaskedColumn(column))
        return false;
    // The embedded server reports a SMALLINT column as text: the column's mark decides.
    return m_dataSet->field(f).type == QMetaType::Bool || m_columns.at(column).checkBox;
}

bool DataSetModel::isEditable(int column) const
{
    const int f = fieldIndex(column);
    return !m_readOnly && f >= 0 && !m_columns.at(column).readOnly && !m_dataSet->field(f).readOnly
           && !isMaskedColumn(column);
}

int DataSetModel::dataSetRow(int row) const
{
    // With an insert at row 2 pending, model rows 0 and 1 stay, and model row 2 is already row 3
    // in the data set. With a removal at row 2 pending, model row 3 is read from data set row 2,
    // and model row 2 has no data left.
    switch (m_pending) {
    case Pending::Insert:
        return row >= m_pendingRow ? row + 1 : row;
    case Pending::Remove:
        return row < m_pendingRow ? row : row == m_pendingRow ? -1 : row - 1;
    case Pending::None:
        break;
    }
    return row;
}

int DataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int f = fieldIndex(index.column());
    const int row = dataSetRow(index.row());
    if (f < 0 || row < 0)
        return {};
    const db::FieldInfo &field = m_dataSet->field(f);
    const bool masked = format::isMask(field.displayFormat);
    const bool flag = isCheckColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Check columns give no text, so only the box from CheckStateRole is drawn.
        return flag ? QVariant() : QVariant(format::text(m_dataSet->valueAt(row, f), field.displayFormat));
    case Qt::EditRole: {
        if (masked || flag)
            return {};
        const QVariant value = m_dataSet->valueAt(row, f);
        // Numbers reach the editor as text with all their decimals, and null as empty text; other
        // values keep their own type.
        if (format::isNumberType(field.type) || value.isNull())
            return format::editText(value);
        return value;
    }
    case Qt::CheckStateRole:
        if (!flag)
            return {};
        return m_dataSet->valueAt(row, f).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(format::isNumberType(field.type) ? Qt::AlignRight | Qt::AlignVCenter
                                                                    : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        // The style function gets the data set's row number, already translated from the model's.
        return m_rowStyle ? m_rowStyle(*m_dataSet, row, role) : QVariant();
    case RawValueRole:
        return m_dataSet->valueAt(row, f);
    case SheetValueRole: {
        const QVariant value = m_dataSet->valueAt(row, f);
        if (!masked && format::isNumberType(field.type) && !value.isNull())
            return value;
        return format::text(value, field.displayFormat);
    }
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // While a row change is pending, index.row() may name another row in the data set, so edits
    // are refused.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || m_pending != Pending::None || !isEditable(index.column()))
        return false;
    const db::FieldInfo &field = m_dataSet->field(fieldIndex(index.column()));
    QVariant stored = value;
    if (isCheckColumn(index.column()) && role == Qt::CheckStateRole) {
        const bool checked = value.toInt() == Qt::Checked;
        // A check column over a field that is not Bool stores 1 or 0.
        stored = field.type == QMetaType::Bool ? QVariant(checked) : QVariant(checked ? 1 : 0);
    }
    else if (role != Qt::EditRole)
        return false;
    // setValue() writes to the current row, so the cursor has to reach the cell's row first; if it
    // cannot, nothing is written.
    if (!m_dataSet->setCurrentRow(index.row()))
        return false;
    const QVariant before = m_dataSet->value(field.name);
    if (!m_dataSet->setValue(field.name, stored))
        return false;
    // Compares what the data set holds before and after, not what was typed, so an entry that
    // leaves the value as it was succeeds without counting as an edit.
    if (m_dataSet->value(field.name) != before)
        emit cellEdited(index.row(), index.column());
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (isEditable(index.column())) {
        // A check column is toggled in place and so is not marked editable, which would let a text
        // editor open over it.
        flags |= isCheckColumn(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return flags;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section >= 0 && section < m_rows ? QVariant(section + 1) : QVariant();
    return section >= 0 && section < m_columns.size() ? QVariant(m_columns.at(section).caption) : QVariant();
}

void DataSetModel::dataSetReset()
{
    beginResetModel();
    m_pending = Pending::None;
    m_rows = m_dataSet->rowCount();
    resolveColumns();
    endResetModel();
}

void DataSetModel::rowInserted(int row)
{
    // One notification must account for exactly one new row; row equal to m_rows is an append. If
    // the counts disagree, the model starts over with a reset.
    if (row < 0 || row > m_rows || m_dataSet->rowCount() != m_rows + 1) {
        dataSetReset();
        return;
    }
    // Set before beginInsertRows(), whose signal lets views read cells while the data set already
    // holds the new row.
    m_pending = Pending::Insert;
    m_pendingRow = row;
    beginInsertRows({}, row, row);
    // The mapping ends and the count grows before endInsertRows(), because its listeners already
    // expect the new rows.
    m_pending = Pending::None;
    ++m_rows;
    endInsertRows();
}

void DataSetModel::rowRemoved(int row)
{
    if (row < 0 || row >= m_rows || m_dataSet->rowCount() != m_rows - 1) {
        dataSetReset();
        return;
    }
    // Views may choose another current row inside beginRemoveRows(); isChangingRows() must be true
    // by then, so that this does not move the data set's cursor.
    m_pending = Pending::Remove;
    m_pendingRow = row;
    beginRemoveRows({}, row, row);
    m_pending = Pending::None;
    --m_rows;
    endRemoveRows();
}

void DataSetModel::rowChanged(int row)
{
    if (row >= 0 && row < m_rows && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void DataSetModel::currentRowChanged(int row) { emit cursorMoved(row); }

} // namespace tvx::grid
