#pragma once

#include "backoffice/masterdata/rules/ColorSizeMatrix.h"
#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace tvx::bills {

using masterdata::MatrixColumn;

inline constexpr const char *NoColorsText = "The colour group of this goods has no colours: nothing was changed!";
inline constexpr const char *NoSizesText = "The size group of this goods has no sizes: nothing was changed!";
inline constexpr const char *QuantityFieldName = "Quantity";

// The line whose colour/size rows a matrix writes, and the field of those rows it holds.
struct CSLineTarget {
    QString orderNo;
    int serialNo = 0;
    QString goodsNo;
    QString field = QLatin1String(QuantityFieldName);
};

// The value a cell text stands for, at the quantity scale: empty text is 0, a decimal
// number its value, anything else none.
std::optional<double> CellQuantity(const QString &text);
// A quantity as a cell shows it: at most three decimals, empty for 0.
QString QuantityCellText(double value);

// The colour x size matrix of one goods line as a string grid: row 0 and column 0 hold the
// headers, a "Total" column follows when there is more than one member across and a
// "Total" row when there is more than one down. With sizes across (the first orientation)
// sizes are the columns and colours the rows; transpose() exchanges them.
//
// A data cell stands for the colour and the size at its position in the lists, never for
// the names in its headers: two colours of one name stay two colours.
class CSQuantityMatrix {
public:
    CSQuantityMatrix() = default;
    CSQuantityMatrix(QList<MatrixColumn> colors, QList<MatrixColumn> sizes);

    const QList<MatrixColumn> &colors() const { return m_colors; }
    const QList<MatrixColumn> &sizes() const { return m_sizes; }
    bool sizesAcross() const { return m_sizesAcross; }
    void transpose() { m_sizesAcross = !m_sizesAcross; }

    int columnCount() const;
    int rowCount() const;
    bool hasTotalColumn() const { return across().size() > 1; }
    bool hasTotalRow() const { return down().size() > 1; }
    bool isDataCell(int column, int row) const;
    bool isTotalCell(int column, int row) const;

    // Every cell of the grid: headers, quantities as typed, totals.
    QString text(int column, int row) const;
    // Only data cells take a text; false for any other cell.
    bool setText(int column, int row, const QString &text);
    double grandTotal() const;

    struct Member {
        int color;
        int size;
    };
    std::optional<Member> memberAt(int column, int row) const;

    // The cells from colour/size rows: the rows of `serialNo` when the rows carry SerialNo
    // (a bill's), else any row of the colour and size (a query's result).
    void load(const db::DataSet &rows, const QString &field, int serialNo);

    // Refuses an empty colour or size group and a cell that is no number, naming the cell.
    Status check() const;
    // Writes the cells into the line's rows after check(): a quantity of 0 deletes its row
    // (another field keeps 0), a new quantity appends a row, and rows of the line whose
    // colour or size is no longer in the matrix go. Gives the sum written.
    Result<double> save(db::DataSet &rows, const CSLineTarget &line) const;

private:
    const QList<MatrixColumn> &across() const { return m_sizesAcross ? m_sizes : m_colors; }
    const QList<MatrixColumn> &down() const { return m_sizesAcross ? m_colors : m_sizes; }
    QString &cell(int color, int size) { return m_cells[color * m_sizes.size() + size]; }
    const QString &cell(int color, int size) const { return m_cells[color * m_sizes.size() + size]; }
    double colorTotal(int color) const;
    double sizeTotal(int size) const;
    // Total of the down member `index` (a row) or of the across member (a column).
    double lineTotal(bool ofRow, int index) const;

    QList<MatrixColumn> m_colors;
    QList<MatrixColumn> m_sizes;
    QList<QString> m_cells; // by colour, then size
    bool m_sizesAcross = true;
};

// The row of the line's colour and size among the visible rows, -1 when none.
int FindColorSizeRow(const db::DataSet &rows, int serialNo, const QString &colorNo, const QString &sizeNo);

} // namespace tvx::bills
