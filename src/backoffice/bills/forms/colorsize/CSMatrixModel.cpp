/*
 * Presents a CSQuantityMatrix to Qt views without copying it: data() reads the cells' texts and
 * setData() writes them back, then announces the totals as changed. The matrix is held by
 * reference and has to outlive the model. Changes to its shape must go through reset(), or
 * attached views keep outdated indexes.
 */
#include "backoffice/bills/forms/colorsize/CSMatrixModel.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace tvx::bills {

namespace {

const QColor Cream(255, 251, 240);
const QString MaskText = QStringLiteral("******");

} // namespace

CSMatrixModel::CSMatrixModel(CSQuantityMatrix &matrix, QObject *parent) : QAbstractTableModel(parent), m_matrix(matrix)
{
}

void CSMatrixModel::setMasked(bool masked)
{
    // Masking changes the text of every figure at once, hence a full reset.
    reset([&] { m_masked = masked; });
}

void CSMatrixModel::reset(const std::function<void()> &change)
{
    beginResetModel();
    change();
    endResetModel();
}

// A table's cells have no children, so a valid parent gets 0 rows.
int CSMatrixModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_matrix.rowCount(); }

int CSMatrixModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_matrix.columnCount();
}

QVariant CSMatrixModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    const int row = index.row();
    // Row 0 and column 0 hold the headings, which stay readable in a masked matrix.
    const bool header = column == 0 || row == 0;
    const bool total = m_matrix.isTotalCell(column, row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (m_masked && !header)
            return MaskText;
        return m_matrix.text(column, row);
    case Qt::TextAlignmentRole:
        return total ? int(Qt::AlignLeft | Qt::AlignTop) : int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (header)
            return QGuiApplication::palette().button();
        if (total)
            return QBrush(Cream);
        return {};
    case Qt::ForegroundRole:
        return total ? QBrush(Qt::black) : QVariant();
    default:
        return {};
    }
}

bool CSMatrixModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Relies on flags() for the edit rule, so a masked, read-only, heading or total cell is
    // refused here too.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (!m_matrix.setText(index.column(), index.row(), value.toString()))
        return false;
    // The edited cell is left alone: an open editor would be rewritten while it is typed in.
    const int lastColumn = columnCount() - 1;
    const int lastRow = rowCount() - 1;
    // With 4 columns, 5 rows and both totals, this announces rows 1 to 4 of column 3, and the next
    // step columns 1 to 3 of row 4.
    if (m_matrix.hasTotalColumn())
        emit dataChanged(this->index(1, lastColumn), this->index(lastRow, lastColumn));
    if (m_matrix.hasTotalRow())
        emit dataChanged(this->index(lastRow, 1), this->index(lastRow, lastColumn));
    return true;
}

Qt::ItemFlags CSMatrixModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable && !m_masked && m_matrix.isDataCell(index.column(), index.row()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

} // namespace tvx::bills
