// .xlsx workbooks, with a small unpacking limit so that one input stays fast.
#include "FuzzInput.h"

#include "platform/excel/XlsxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString fileName = tvx::fuzz::inputFile(data, size, "xlsx");
    const auto sheets = tvx::excel::XlsxReader(qint64(16) << 20).read(fileName);
    if (sheets) {
        for (const tvx::excel::Sheet &sheet : *sheets)
            (void)sheet.columnNames();
    }
    return 0;
}
