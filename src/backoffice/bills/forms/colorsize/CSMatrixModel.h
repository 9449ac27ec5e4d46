#pragma once

#include "backoffice/bills/rules/colorsize/CSQuantityMatrix.h"

#include <QAbstractTableModel>

#include <functional>

namespace tvx::bills {

// A colour x size matrix as a table: every cell of the string grid, headers and totals
// included. Only data cells are editable, and only while the model is; a change of one
// updates the totals. A masked matrix (a cost field for an operator without the cost right)
// shows "******" in place of every figure.
class CSMatrixModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CSMatrixModel(CSQuantityMatrix &matrix, QObject *parent = nullptr);

    void setEditable(bool editable) { m_editable = editable; }
    void setMasked(bool masked);
    // Call around a change of the matrix's shape (transposition, reloading).
    void reset(const std::function<void()> &change);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    CSQuantityMatrix &m_matrix;
    bool m_editable = false;
    bool m_masked = false;
};

} // namespace tvx::bills
