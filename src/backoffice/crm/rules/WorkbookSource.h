#pragma once

#include "backoffice/crm/rules/ImportSource.h"
#include "platform/excel/Workbook.h"

#include <memory>

namespace tvx::crm {

// The worksheets of an .xls or .xlsx file as tables: the first row names the columns.
class WorkbookSource : public ImportSource {
public:
    static Result<std::unique_ptr<ImportSource>> open(const QString &fileName);

    Result<QStringList> tableNames() const override;
    Result<QStringList> columnNames(const QString &table) const override;
    Result<SourceTable> readTable(const QString &table) const override;

private:
    explicit WorkbookSource(excel::Workbook book) : m_book(std::move(book)) {}
    excel::Workbook m_book;
};

} // namespace tvx::crm
