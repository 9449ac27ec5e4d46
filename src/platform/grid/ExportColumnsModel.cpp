/*
 * Presents chosen columns of the grid's model as a table of their own for export. Counts and cells
 * are read from the source on each call, with only the column number translated through m_columns,
 * so the source must outlive this model and keep those columns while it is in use.
 */
#include "platform/grid/ExportColumnsModel.h"

#include "platform/grid/DataSetModel.h"

#include <QStringList>

#include <utility>

namespace tvx::grid {

ExportColumnsModel::ExportColumnsModel(const DataSetModel *source, QList<int> columns, QObject *parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns))
{
}

int ExportColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_source->rowCount();
}

int ExportColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ExportColumnsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // Readers ask for DisplayRole but receive the source's worksheet value, so numbers arrive
    // unformatted.
    return m_source->data(m_source->index(index.row(), m_columns.at(index.column())), DataSetModel::SheetValueRole);
}

QVariant ExportColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return {};
    // "Amount | Tax" becomes "Amount Tax"; empty levels are dropped so that they leave no double
    // spaces.
    QStringList levels = m_source->column(m_columns.at(section)).caption.split(u'|');
    for (QString &level : levels)
        level = level.trimmed();
    levels.removeAll(QString());
    return levels.join(u' ');
}

} // namespace tvx::grid
