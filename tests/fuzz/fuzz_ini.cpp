// Ini files: decoding, parsing, and writing a value back.
#include "FuzzInput.h"

#include "shared/routines/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto document = tvx::frame::LoadIniFile(tvx::fuzz::inputFile(data, size, "ini"));
    if (!document)
        return 0;
    const QString section = QStringLiteral("SysSet");
    const QString key = QStringLiteral("servername");
    (void)document->value(section, key);
    document->setValue(section, key, QStringLiteral("host:5432"));
    // What was set reads back from the text the document writes.
    if (tvx::frame::IniDocument(document->toText()).value(section, key) != QStringLiteral("host:5432"))
        std::abort();
    return 0;
}
