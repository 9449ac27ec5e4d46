/*
 * Keeps a worksheet as sparse rows: a list of rows, each a list of its filled cells sorted by
 * column. Writing keeps that order and reading relies on it for a binary search. Lookup by title
 * goes through the first row, whose texts are worked out anew on each call, so a loop over records
 * does better to find the column index once.
 */
#include "platform/excel/Sheet.h"

#include <algorithm>

namespace tvx::excel {

Sheet::Sheet(QString name) : m_name(std::move(name)) {}

QVariant Sheet::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const QList<Entry> &entries = m_rows.at(row);
    const auto it = std::lower_bound(entries.cbegin(), entries.cend(), column,
                                     [](const Entry &e, int c) { return e.column < c; });
    return it != entries.cend() && it->column == column ? it->value : QVariant();
}

void Sheet::setCell(int row, int column, const QVariant &value)
{
    if (row < 0 || column < 0 || !value.isValid())
        return;
    // Rows skipped on the way become empty lists, so row numbers stay list positions.
    if (row >= rowCount())
        m_rows.resize(row + 1);
    QList<Entry> &entries = m_rows[row];
    // Readers go through a row from left to right, so the common case appends.
    if (entries.isEmpty() || entries.constLast().column < column) {
        entries.append({column, value});
    } else {
        const auto it = std::lower_bound(entries.begin(), entries.end(), column,
                                         [](const Entry &e, int c) { return e.column < c; });
        // The iterator cannot be the end here: the row is not empty and its last column is at
        // least this one.
        if (it->column == column)
            it->value = value;
        else
            entries.insert(it, {column, value});
    }
    m_columnCount = std::max(m_columnCount, column + 1);
}

QStringList Sheet::columnNames() const
{
    QStringList names;
    names.reserve(m_columnCount);
    for (int c = 0; c < m_columnCount; ++c) {
        const QString title = cell(0, c).toString().trimmed();
        // With "Code" in the first column and nothing in the second, the names are "Code" and
        // "F2".
        names << (title.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : title);
    }
    return names;
}

int Sheet::columnIndex(const QString &name) const
{
    const QString wanted = name.trimmed();
    const QStringList names = columnNames();
    for (int c = 0; c < names.size(); ++c) {
        if (names.at(c).compare(wanted, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant Sheet::value(int record, const QString &columnName) const
{
    const int column = columnIndex(columnName);
    return column < 0 ? QVariant() : value(record, column);
}

} // namespace tvx::excel
