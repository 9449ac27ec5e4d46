#pragma once

#include "platform/db/Result.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace tvx::db {
class DataSet;
}

namespace tvx::bills {

// The line columns the arithmetic reads and writes on every change, known by position so that
// a change costs no name lookups.
enum class LineColumn {
    Quantity, RealQuantity, Unit, UnitRate, UnitQuantity, MixUnit, BaseUnit, SmallUnit, SmallUnitQty, BigUnit,
    BigUnitQty, OrigPrice, Price, UnitPrice, Discount, TaxRate, TaxAmount, BuyAmount, SaleAmount, Amount, CKPrice,
    CKAmount, NowCollated, Adjust, GoodsNo, Count
};
const QString &LineColumnName(LineColumn column);

// Where the line columns are in the lines, looked up once per name and again only when the
// lines' fields change (a reopened bill of another layout).
class LineColumns {
public:
    struct Column {
        int index = -1;  // -1: the lines have no such column
        int scale = -1;  // as LineRow::scaleOf says
    };
    // Forgets the positions when the lines' fields are no longer those they were found in.
    void follow(const db::DataSet &lines);
    Column find(const db::DataSet &lines, const QString &field);
    const Column &known(LineColumn column) const { return m_known[size_t(column)]; }

private:
    QHash<QString, Column> m_index;
    std::array<Column, size_t(LineColumn::Count)> m_known{};
    QStringList m_fields;
};

// The current line of a bill's lines, read as numbers and written at each column's stored
// scale (quantities 3 decimals, prices, amounts and percents 4), so that what the window
// shows is what the save stores and sums of lines equal the header's. Columns the line SQL
// lacks are skipped. The first write the data set refuses is kept and later writes are
// skipped, so a routine reports it once at its end.
class LineRow {
public:
    LineRow(db::DataSet &lines, LineColumns &columns) : m_lines(lines), m_columns(columns) { columns.follow(lines); }

    bool has(const QString &field) const;
    double number(const QString &field) const;  // null or absent: 0
    QString text(const QString &field) const;

    void put(const QString &field, double value);
    void putValue(const QString &field, const QVariant &value);

    bool has(LineColumn c) const { return m_columns.known(c).index >= 0; }
    double number(LineColumn c) const;
    QString text(LineColumn c) const;
    bool isNull(LineColumn c) const;
    void put(LineColumn c, double value);
    void putValue(LineColumn c, const QVariant &value);
    const Status &status() const { return m_status; }

    db::DataSet &lines() { return m_lines; }

    // Decimals a line column is kept at; -1 for the unit rate, which is kept exact because
    // 1/12 at 3 decimals no longer converts 12 units back into 1 big unit.
    static int scaleOf(const QString &field);

private:
    int column(const QString &field) const { return m_columns.find(m_lines, field).index; }
    void write(int index, const QVariant &value, const QString &field);

    db::DataSet &m_lines;
    LineColumns &m_columns;
    Status m_status;
};

// A number as the lines and hints show it: the shortest text with up to 15 significant
// digits, no thousands separator ("2.5", "24", "0.0833").
QString NumberText(double value);

} // namespace tvx::bills
