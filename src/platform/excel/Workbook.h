#pragma once

#include "platform/db/Result.h"
#include "platform/excel/Sheet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::excel {

// The worksheets of a workbook file (.xls, .xlsx, or a bare BIFF worksheet as our own
// export writes it), read whole when it opens.
//
//   auto book = Workbook::open(fileName);
//   if (!book) return showError(book.error());
//   const Sheet &first = book->sheet(0);
class Workbook {
public:
    // A workbook that cannot be read completely, or holds no worksheet, is refused with a
    // message that names the file.
    static Result<Workbook> open(const QString &fileName);

    explicit Workbook(QList<Sheet> sheets);

    // At least one for an opened workbook.
    int sheetCount() const { return int(m_sheets.size()); }
    QStringList sheetNames() const;
    const Sheet &sheet(int index) const { return m_sheets.at(index); }
    // The sheet of that name, letter case ignored; nullptr when there is none.
    const Sheet *findSheet(const QString &name) const;

private:
    QList<Sheet> m_sheets;
};

} // namespace tvx::excel
