// Data set files, as saved by DataSet::saveToFile; a file that loads saves and loads again.
#include "FuzzInput.h"

#include "platform/db/DataSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString fileName = tvx::fuzz::inputFile(data, size, "tvd");
    const auto loaded = tvx::db::DataSet::loadFromFile(fileName);
    if (!loaded)
        return 0;
    if (!loaded->saveToFile(fileName) || !tvx::db::DataSet::loadFromFile(fileName))
        std::abort();
    return 0;
}
