/*
 * Reads and writes the print server's settings in the ini file and checks a port typed as text.
 * Both file functions load the whole document first, and a write saves that same document back
 * with the two keys replaced.
 */
#include "backoffice/reports/rules/pda/PdaServerSettings.h"

#include "shared/routines/IniFile.h"

namespace tvx::reports {

namespace {
const QString Section = QStringLiteral("SysSet");
}

PdaServerSettings ReadPdaServerSettings(const QString &iniFile)
{
    // A file that cannot be loaded gives empty settings rather than an error, and isComplete is
    // then false.
    const Result<frame::IniDocument> document = frame::LoadIniFile(iniFile);
    if (!document)
        return {};
    return {document->value(Section, QStringLiteral("IP")), document->value(Section, QStringLiteral("Port")),
            document->value(Section, QStringLiteral("AllowedPeers"))};
}

Status WritePdaServerAddress(const QString &iniFile, const QString &ip, const QString &port)
{
    Result<frame::IniDocument> document = frame::LoadIniFile(iniFile);
    if (!document)
        return Status::failure(document.error());
    for (const auto &[key, value] : {std::pair{QStringLiteral("IP"), ip}, std::pair{QStringLiteral("Port"), port}}) {
        // Each value is checked before it is set and the file is saved after the loop, so a bad
        // port leaves the file untouched even though IP was already set in memory.
        if (!frame::IniDocument::isValidEntry(Section, key, value))
            return Status::failure(QStringLiteral("The value of %1 cannot be written to %2.").arg(key, iniFile));
        document->setValue(Section, key, value);
    }
    return frame::SaveIniFile(iniFile, *document);
}

Result<quint16> PdaPortNumber(const QString &port)
{
    bool ok = false;
    const uint number = port.trimmed().toUInt(&ok);
    // The range is checked before narrowing, since 65536 would wrap to 0 as a quint16. Surrounding
    // blanks are accepted: " 8080 " gives 8080.
    if (!ok || number < 1 || number > 65535)
        return Result<quint16>::failure(QStringLiteral("The port must be a number from 1 to 65535."));
    return quint16(number);
}

} // namespace tvx::reports
