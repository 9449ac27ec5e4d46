#pragma once

#include "platform/db/Result.h"

#include <QString>
#include <QVariant>

namespace tvx::db {
class DataSet;
}

namespace tvx::bills {

// The current line of a bill's lines, read as numbers and written at each column's stored
// scale (quantities 3 decimals, prices, amounts and percents 4), so that what the window
// shows is what the save stores and sums of lines equal the header's. Columns the line SQL
// lacks are skipped. The first write the data set refuses is kept and later writes are
// skipped, so a routine reports it once at its end.
class LineRow {
public:
    explicit LineRow(db::DataSet &lines) : m_lines(lines) {}

    bool has(const QString &field) const;
    double number(const QString &field) const;  // null or absent: 0
    QString text(const QString &field) const;

    void put(const QString &field, double value);
    void putValue(const QString &field, const QVariant &value);
    const Status &status() const { return m_status; }

    db::DataSet &lines() { return m_lines; }

    // Decimals a line column is kept at; -1 for the unit rate, which is kept exact because
    // 1/12 at 3 decimals no longer converts 12 units back into 1 big unit.
    static int scaleOf(const QString &field);

private:
    db::DataSet &m_lines;
    Status m_status;
};

// A number as the lines and hints show it: the shortest text with up to 15 significant
// digits, no thousands separator ("2.5", "24", "0.0833").
QString NumberText(double value);

} // namespace tvx::bills
