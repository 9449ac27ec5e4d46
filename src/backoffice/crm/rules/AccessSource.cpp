/*
 * Reads an Access file by running external programs and parsing the text they print. Opening lists
 * the tables once, and that list then decides which names the later reads accept. A table read
 * exports the whole table as text, which the parser turns into column names and rows; asking for
 * the columns alone takes the same path and drops the rows. Errors travel back as failed results
 * from the step that met them.
 */
#include "backoffice/crm/rules/AccessSource.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tvx::crm {

namespace {

// Two minutes for each program run, not for a whole import.
constexpr int ToolTimeoutMs = 120000;

} // namespace

// Splitting on the line feed leaves an empty piece after the last line, and trimming removes a
// carriage return; blank pieces are dropped.
QStringList ParseMdbTableList(const QByteArray &output)
{
    QStringList names;
    for (const QByteArray &line : output.split('\n')) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// Walks the text once, character by character, since a quoted value may contain the comma or line
// feed that would otherwise end it.
Result<SourceTable> ParseMdbExport(const QByteArray &output)
{
    const QString text = QString::fromUtf8(output);
    QList<QList<QVariant>> records;
    QList<QVariant> record;
    QString field;
    bool quoted = false;   // inside quotes
    bool wasQuoted = false;
    bool any = false;      // the current record has begun
    const auto endField = [&] {
        // Quotes tell an empty text from a null: the record 1,,"" gives the text 1, a null and an
        // empty text.
        record << (wasQuoted || !field.isEmpty() ? QVariant(field) : QVariant());
        field.clear();
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one quote character, so the second is skipped; a
                // single one closes the quoted part.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = wasQuoted = any = true;
        } else if (c == QLatin1Char(',')) {
            endField();
            any = true;
        } else if (c == QLatin1Char('\n')) {
            // A line with no characters starts no record and is skipped, while a line holding one
            // comma gives a record of two nulls.
            if (any) {
                endField();
                records << record;
                record.clear();
            }
            any = false;
        } else if (c != QLatin1Char('\r')) {
            field += c;
            any = true;
        }
    }
    if (quoted)
        return Result<SourceTable>::failure(QStringLiteral("The Access table ends inside a quoted value."));
    // The last record may lack a closing line feed and would be lost without this.
    if (any) {
        endField();
        records << record;
    }
    if (records.isEmpty())
        return Result<SourceTable>::failure(QStringLiteral("The Access table gave no column names."));
    SourceTable table;
    for (const QVariant &name : records.takeFirst())
        table.columns << name.toString();
    // The header has already been taken off, so the row number in the message counts data records
    // from 1, not lines of text.
    for (qsizetype r = 0; r < records.size(); ++r) {
        if (records.at(r).size() != table.columns.size())
            return Result<SourceTable>::failure(
                QStringLiteral("Row %1 of the Access table has %2 values for %3 columns.")
                    .arg(r + 1)
                    .arg(records.at(r).size())
                    .arg(table.columns.size()));
    }
    table.rows = std::move(records);
    return table;
}

Result<std::unique_ptr<ImportSource>> AccessSource::open(const QString &fileName, const QString &toolFolder)
{
    using R = Result<std::unique_ptr<ImportSource>>;
    if (!QFileInfo(fileName).isFile())
        return R::failure(QStringLiteral("File '%1'not exist.Please check it!").arg(fileName));
    // The probe has an empty table list and serves only to call run; the returned source is built
    // anew with the names it found.
    AccessSource probe(fileName, toolFolder, {});
    const auto listed = probe.run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), fileName});
    if (!listed)
        return R::failure(listed.error());
    return std::unique_ptr<ImportSource>(new AccessSource(fileName, toolFolder, ParseMdbTableList(*listed)));
}

Result<QStringList> AccessSource::tableNames() const { return m_tables; }

// Costs a full export of the table, so a caller that needs the rows as well should call readTable
// once.
Result<QStringList> AccessSource::columnNames(const QString &table) const
{
    auto read = readTable(table);
    if (!read)
        return Result<QStringList>::failure(read.error());
    return read->columns;
}

Result<SourceTable> AccessSource::readTable(const QString &table) const
{
    // Only a name the file itself listed reaches the tool.
    if (!m_tables.contains(table))
        return Result<SourceTable>::failure(QStringLiteral("The Access file has no table %1.").arg(table));
    // The formats put dates in year-month-day order whatever the locale, binary contents are
    // stripped, and "--" ends the options so that a name beginning with a dash is not read as one.
    const auto exported = run(QStringLiteral("mdb-export"),
                              {QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"), QStringLiteral("-T"),
                               QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-b"), QStringLiteral("strip"),
                               QStringLiteral("--"), m_file, table});
    if (!exported)
        return Result<SourceTable>::failure(exported.error());
    return ParseMdbExport(*exported);
}

Result<QByteArray> AccessSource::run(const QString &program, const QStringList &arguments) const
{
    const QString path = m_tools.isEmpty() ? program : QDir(m_tools).filePath(program);
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForStarted())
        return Result<QByteArray>::failure(
            QStringLiteral("%1 could not be started (install mdbtools): %2").arg(program, process.errorString()));
    // False also means that the time ran out. The program is killed and waited for, so that it has
    // ended before the QProcess is destroyed.
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return Result<QByteArray>::failure(QStringLiteral("%1 did not finish reading %2.").arg(program, m_file));
    }
    // Output counts only after a normal exit with code 0; otherwise partial output is discarded
    // and the program's error text goes into the message.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return Result<QByteArray>::failure(QStringLiteral("%1 could not read %2: %3")
                                               .arg(program, m_file,
                                                    QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
    return process.readAllStandardOutput();
}

} // namespace tvx::crm
