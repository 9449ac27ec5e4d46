#pragma once

#include <QAbstractTableModel>
#include <QList>

namespace tvx::grid {

class DataSetModel;

// What a grid export writes: the chosen columns of a grid's model in the given order,
// titles with their levels joined, cells as a worksheet takes them (numbers as numbers,
// masked cells as their mask, the rest as shown). Reads through to the grid's model.
class ExportColumnsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ExportColumnsModel(const DataSetModel *source, QList<int> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const DataSetModel *m_source;
    QList<int> m_columns;
};

} // namespace tvx::grid
