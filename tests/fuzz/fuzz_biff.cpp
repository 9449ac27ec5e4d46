// Bare BIFF worksheet streams, as our own export writes them.
#include "FuzzInput.h"

#include "platform/excel/BiffStreamReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString fileName = tvx::fuzz::inputFile(data, size, "xls");
    const auto sheets = tvx::excel::BiffStreamReader().read(fileName);
    if (sheets) {
        for (const tvx::excel::Sheet &sheet : *sheets)
            (void)sheet.columnNames();
    }
    return 0;
}
