/*
 * Inserts source rows into a table as a plan directs, numbering them and noting the outcome of
 * each. Rows go in batches under a savepoint: a batch is first written straight through, and if
 * the database refuses a row, the batch is undone and repeated with a savepoint per row, so that
 * only the refused ones are left out. For each row the values are gathered, filled, bound and
 * inserted, then reported. The outcome and the two running numbers must match what the database
 * kept, so they are put back whenever a batch is undone.
 */
#include "backoffice/crm/rules/ImportRows.h"

#include "backoffice/crm/rules/ImportRun.h"
#include "platform/db/Connection.h"

#include <optional>

namespace tvx::crm {

namespace {

// Few enough that replaying a refused batch costs little, many enough that the savepoint
// (a sub-journal on SQLite, a round trip on PostgreSQL) vanishes beside the inserts.
constexpr qsizetype BatchRows = 500;

// Null, invalid and blank-only values all count as empty. Text is examined in place to avoid
// copying a string for each cell.
bool isEmptyValue(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return true;
    if (v.metaType().id() == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(v.constData());
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    }
    return v.toString().trimmed().isEmpty();
}

bool isNumber(QMetaType::Type t)
{
    switch (t) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The value bound for a column: empty is null, or 0 in a floating-point column; numbers must
// read as numbers.
Result<QVariant> bindValue(const ImportColumn &column, const QVariant &value)
{
    // An empty cell in an integer column stays null; only a Double column gets 0.
    if (isEmptyValue(value))
        return column.type == QMetaType::Double ? QVariant(0.0) : QVariant();
    if (!isNumber(column.type)) {
        // Dates keep their type here, since turning them into text would leave their format to the
        // conversion.
        if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
            return value;
        // A code typed as a number in a worksheet comes as 1001.0; its text is "1001".
        return QVariant(value.toString().trimmed());
    }
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        return Result<QVariant>::failure(
            QStringLiteral("%1 is not a number for the column %2.").arg(value.toString(), column.name));
    if (column.type == QMetaType::Double)
        return QVariant(number);
    // The fraction is cut off, not rounded: 12.7 is bound as 12.
    return QVariant(qint64(number));
}

// Keeps references to the connection, plan, statements and outcome, which must outlive it. The two
// value lists are sized once and overwritten for each row, so they describe the current row only.
class RowWriter {
public:
    RowWriter(db::Connection &connection, const ImportRowPlan &plan, db::PreparedStatement &insert,
              db::PreparedStatement *barcode, ImportOutcome &outcome)
        : m_connection(connection), m_plan(plan), m_insert(insert), m_barcode(barcode), m_outcome(outcome),
          m_key(plan.firstKey), m_downLog(plan.firstDownLog), m_raw(plan.columns.size()), m_values(plan.columns.size())
    {
    }

    // 1200 rows make the batches 0 to 500, 500 to 1000 and 1000 to 1200. PostgreSQL accepts a
    // savepoint only inside a transaction, so the caller must have begun one. A failed Status
    // returns with the savepoint still unreleased.
    Status writeAll(const QList<QList<QVariant>> &rows, const ImportProgress &progress)
    {
        for (qsizetype begin = 0; begin < rows.size(); begin += BatchRows) {
            const qsizetype end = std::min(rows.size(), begin + BatchRows);
            if (Status st = run(QStringLiteral("SAVEPOINT import_batch")); !st)
                return st;
            const Mark mark = this->mark();
            auto whole = write(rows, begin, end, false);
            if (!whole)
                return Status::failure(whole.error());
            // False means a row was refused, which is repaired here; a failed result means the
            // import cannot go on.
            if (!*whole) {
                // PostgreSQL rejects further statements after an error until this rollback. It
                // undoes the batch but keeps the savepoint, under which the replay runs and which
                // is released below.
                if (Status st = run(QStringLiteral("ROLLBACK TO SAVEPOINT import_batch")); !st)
                    return st;
                // Without this the rows before the refused one would be reported and counted
                // twice, and the replay would start with numbers already advanced.
                restore(mark);
                if (auto replayed = write(rows, begin, end, true); !replayed)
                    return Status::failure(replayed.error());
            }
            if (Status st = run(QStringLiteral("RELEASE SAVEPOINT import_batch")); !st)
                return st;
            if (progress)
                progress(end, rows.size());
        }
        return {};
    }

private:
    struct Mark {
        qsizetype lines;
        int imported;
        int failed;
        qint64 key;
        qint64 downLog;
    };
    Mark mark() const { return {m_outcome.lines.size(), m_outcome.imported, m_outcome.failed, m_key, m_downLog}; }
    void restore(const Mark &m)
    {
        m_outcome.lines.resize(m.lines);
        m_outcome.imported = m.imported;
        m_outcome.failed = m.failed;
        m_key = m.key;
        m_downLog = m.downLog;
    }

    Status run(const QString &sql) { return Status::of(m_connection.execute(sql)); }

    // Writes rows [begin, end). Alone, each row has its own savepoint and a refused row is
    // reported; otherwise the first refusal stops the batch and gives false.
    Result<bool> write(const QList<QList<QVariant>> &rows, qsizetype begin, qsizetype end, bool alone)
    {
        for (qsizetype r = begin; r < end; ++r) {
            const QList<QVariant> &row = rows.at(r);
            // The key must have exactly the planned number of digits. With a length of 6, 999999
            // is accepted and the next key, 1000000, ends the import instead of failing a single
            // row.
            const QString keyText = QString::number(m_key);
            if (keyText.size() != m_plan.keyLength)
                return Result<bool>::failure(QStringLiteral("表序号超过6位"));
            QString error = checkRow(row, keyText);
            // A row that fails the check never reaches the database, so it is reported in either
            // mode and does not force a replay.
            if (error.isEmpty()) {
                if (alone)
                    if (Status st = run(QStringLiteral("SAVEPOINT import_row")); !st)
                        return Result<bool>::failure(st.error());
                if (Status written = insertRow(keyText); !written) {
                    if (!alone)
                        return false;
                    error = written.error();
                    if (Status st = run(QStringLiteral("ROLLBACK TO SAVEPOINT import_row")); !st)
                        return Result<bool>::failure(st.error());
                }
                // Rolling back to a savepoint leaves it in place, so it is released after a
                // refused row as well as after a good one.
                if (alone)
                    if (Status st = run(QStringLiteral("RELEASE SAVEPOINT import_row")); !st)
                        return Result<bool>::failure(st.error());
            }
            // nameColumn is a position in the source row; a negative one makes the key stand in
            // for the name.
            report(m_plan.nameColumn >= 0 ? row.value(m_plan.nameColumn).toString() : keyText, error);
        }
        return true;
    }

    // Fills the values of a row in insert order; the reason the row cannot be imported, or
    // empty.
    QString checkRow(const QList<QVariant> &row, const QString &keyText)
    {
        const QList<ImportColumn> &columns = m_plan.columns;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const ImportColumn &c = columns.at(i);
            switch (c.from) {
            case ImportFrom::Mapped: case ImportFrom::Related: m_raw[i] = row.value(c.source); break;
            case ImportFrom::Key: case ImportFrom::AutoCode: m_raw[i] = keyText; break;
            case ImportFrom::DownLog: m_raw[i] = m_downLog; break;
            case ImportFrom::Parent: m_raw[i] = QStringLiteral("0"); break;
            case ImportFrom::Default: m_raw[i] = QVariant(); break;
            }
        }
        // Fills run in column order: a copy from an earlier column gets that column's filled
        // value, one from a later column its raw value. A position outside the list gives null.
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const ImportColumn &c = columns.at(i);
            QVariant &v = m_raw[i];
            switch (c.fill) {
            case ImportFill::None: break;
            case ImportFill::Constant: if (isEmptyValue(v)) v = c.fillValue; break;
            case ImportFill::CopyOfColumn: if (isEmptyValue(v)) v = m_raw.value(c.fillColumn); break;
            case ImportFill::HundredForZero: if (isEmptyValue(v) || v.toDouble() == 0) v = c.fillValue; break;
            }
        }
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const ImportColumn &c = columns.at(i);
            // Keys, codes, running numbers, parents and related values skip the conversion and are
            // bound as gathered. A Default column left unfilled does pass through it and becomes
            // null, or 0 if it is Double.
            if (c.from != ImportFrom::Mapped && c.from != ImportFrom::Default) {
                m_values[i] = m_raw.at(i);
                continue;
            }
            auto bound = bindValue(c, m_raw.at(i));
            if (!bound)
                return bound.error();
            m_values[i] = std::move(*bound);
        }
        return {};
    }

    // The position refers to the plan's columns, not to the source row, and the raw text is
    // compared, so 1 does not match 001. A negative position means no such column and gives false.
    bool isGroupOne(int column) const { return column >= 0 && m_raw.at(column).toString() == QLatin1String("001"); }

    Status insertRow(const QString &keyText)
    {
        if (auto inserted = m_insert.execute(m_values); !inserted)
            return Status::failure(inserted.error());
        // The barcode row is written only if both groups are 001. If it is refused the whole row
        // counts as refused, and the rollback to the savepoint removes the main row too.
        if (m_barcode && isGroupOne(m_plan.colorGroupColumn) && isGroupOne(m_plan.sizeGroupColumn))
            return Status::of(m_barcode->execute(QList<QVariant>{keyText, m_values.value(m_plan.barcodeColumn)}));
        return {};
    }

    void report(const QString &name, const QString &error)
    {
        if (error.isEmpty()) {
            m_outcome.lines << QLatin1Char('[') + name + QLatin1String("] has imported succeed !");
            ++m_outcome.imported;
            // Both numbers advance only on success, so a refused row leaves no gap: from 100001,
            // if the second row fails, the third gets 100002.
            ++m_key;
            ++m_downLog;
        } else {
            m_outcome.lines << QLatin1Char('[') + name + QLatin1String("]has imported failed!\r\n      Reason:") + error;
            ++m_outcome.failed;
        }
    }

    db::Connection &m_connection;
    const ImportRowPlan &m_plan;
    db::PreparedStatement &m_insert;
    // Null if the plan asks for no barcode rows.
    db::PreparedStatement *m_barcode;
    ImportOutcome &m_outcome;
    qint64 m_key;
    qint64 m_downLog;
    QList<QVariant> m_raw;    // the row's values before they are bound
    QList<QVariant> m_values; // as bound
};

} // namespace

Status WriteImportRows(db::Connection &connection, const ImportRowPlan &plan, const QList<QList<QVariant>> &rows,
                       ImportOutcome &outcome, const ImportProgress &progress)
{
    QStringList names;
    QStringList holders;
    for (qsizetype i = 0; i < plan.columns.size(); ++i) {
        names << plan.columns.at(i).name;
        // The placeholders :v0, :v1 and so on follow the plan's column order, the same order in
        // which each row's values are handed over.
        holders << QStringLiteral(":v%1").arg(i);
    }
    auto insert = connection.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(plan.table, names.join(QStringLiteral(", ")), holders.join(QStringLiteral(", "))));
    if (!insert)
        return Status::failure(insert.error());
    // Lives outside the block because the writer uses a pointer to it until the last row; it stays
    // empty if no barcodes are wanted.
    std::optional<db::PreparedStatement> barcode;
    if (plan.barcodeRows) {
        auto prepared = connection.prepare(QStringLiteral("INSERT INTO JBClothBarcode (GoodsNo, BarCode, ColorNo, SizeNo) "
                                                          "VALUES (:g, :b, '001', '001')"));
        if (!prepared)
            return Status::failure(prepared.error());
        barcode.emplace(std::move(*prepared));
    }
    outcome.lines.reserve(outcome.lines.size() + rows.size() + 1);
    return RowWriter(connection, plan, *insert, barcode ? &*barcode : nullptr, outcome).writeAll(rows, progress);
}

} // namespace tvx::crm
