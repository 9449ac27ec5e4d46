// The cell listing that the .xls reader gets from its child process.
#include "FuzzInput.h"

#include "platform/excel/CellListing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto sheets = tvx::excel::readCellListing(tvx::fuzz::bytesOf(data, size), QStringLiteral("fuzz.xls"));
    if (sheets) {
        for (const tvx::excel::Sheet &sheet : *sheets)
            (void)sheet.columnNames();
    }
    return 0;
}
