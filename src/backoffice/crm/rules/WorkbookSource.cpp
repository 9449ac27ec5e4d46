/*
 * Adapts an Excel workbook to the import source interface by answering each table request from the
 * worksheet of that name.
 */
#include "backoffice/crm/rules/WorkbookSource.h"

namespace tvx::crm {

namespace {

QString noSheet(const QString &table) { return QStringLiteral("The workbook has no worksheet %1.").arg(table); }

} // namespace

Result<std::unique_ptr<ImportSource>> WorkbookSource::open(const QString &fileName)
{
    auto book = excel::Workbook::open(fileName);
    if (!book)
        return Result<std::unique_ptr<ImportSource>>::failure(book.error());
    // The constructor is private, so std::make_unique can't reach it; an instance is built only
    // around a workbook that opened.
    return std::unique_ptr<ImportSource>(new WorkbookSource(std::move(*book)));
}

Result<QStringList> WorkbookSource::tableNames() const { return m_book.sheetNames(); }

Result<QStringList> WorkbookSource::columnNames(const QString &table) const
{
    const excel::Sheet *sheet = m_book.findSheet(table);
    // An unknown sheet name is reported as a failure rather than as a table without columns.
    if (!sheet)
        return Result<QStringList>::failure(noSheet(table));
    return sheet->columnNames();
}

Result<SourceTable> WorkbookSource::readTable(const QString &table) const
{
    const excel::Sheet *sheet = m_book.findSheet(table);
    if (!sheet)
        return Result<SourceTable>::failure(noSheet(table));
    SourceTable out;
    out.columns = sheet->columnNames();
    out.rows.reserve(sheet->recordCount());
    for (int record = 0; record < sheet->recordCount(); ++record) {
        // Each row gets one value per named column, so position n in a row belongs to
        // out.columns[n].
        QList<QVariant> row;
        row.reserve(out.columns.size());
        for (int column = 0; column < out.columns.size(); ++column)
            row << sheet->value(record, column);
        out.rows << row;
    }
    return out;
}

} // namespace tvx::crm
