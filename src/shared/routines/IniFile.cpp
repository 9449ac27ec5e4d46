/*
 * Loads and saves whole ini documents, and builds single-value reads and writes on top of that. A
 * write checks the names, loads the file, changes the document in memory and saves all of it, so a
 * failure in the first two steps leaves the file untouched.
 */
#include "shared/routines/IniFile.h"

#include "shared/routines/LegacyText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tvx::frame {

Result<IniDocument> LoadIniFile(const QString &iniFile)
{
    QFile file(iniFile);
    // Tells a missing file from an unreadable one, since open() fails for both; WriteIniValue()
    // relies on this to create a new file.
    if (!file.exists())
        return IniDocument();
    if (!file.open(QIODevice::ReadOnly))
        return Result<IniDocument>::failure(
            QStringLiteral("Cannot read %1: %2").arg(QFileInfo(iniFile).fileName(), file.errorString()));
    const auto text = DecodeUtf8OrGbk(file.readAll());
    if (!text)
        return Result<IniDocument>::failure(
            QStringLiteral("%1 is not a readable text file.").arg(QFileInfo(iniFile).fileName()));
    return IniDocument(*text);
}

Status SaveIniFile(const QString &iniFile, const IniDocument &document, IniFileAccess access)
{
    // QSaveFile writes to a temporary file and puts it in place of the target in commit(), so the
    // old file stays whole until then.
    QSaveFile file(iniFile);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(
            QStringLiteral("Cannot write %1: %2").arg(QFileInfo(iniFile).fileName(), file.errorString()));
    // Before the first byte, so the secret is never readable by others, not even briefly.
    if (access == IniFileAccess::OwnerOnly &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return Status::failure(QStringLiteral("Cannot protect %1.").arg(QFileInfo(iniFile).fileName()));
    }
    file.write(document.toText().toUtf8());
    // Also reports a failed write() above: QSaveFile remembers the error, and commit() then keeps
    // the old file.
    if (!file.commit())
        return Status::failure(
            QStringLiteral("Cannot write %1: %2").arg(QFileInfo(iniFile).fileName(), file.errorString()));
    return {};
}

QString ReadIniValue(const QString &iniFile, const QString &section, const QString &key)
{
    const auto document = LoadIniFile(iniFile);
    return document ? document->value(section, key) : QString();
}

Status WriteIniValue(const QString &iniFile, const QString &section, const QString &key,
                     const QString &value, IniFileAccess access)
{
    if (!IniDocument::isValidEntry(section, key, value))
        return Status::failure(QStringLiteral("The setting [%1] %2 cannot be written: it holds a line break "
                                              "or a character that ini files reserve.")
                                   .arg(section.simplified(), key.simplified()));
    auto document = LoadIniFile(iniFile);
    // Going on with an empty document here would replace all the settings in the file with this
    // single one.
    if (!document)
        return Status::failure(document.error() + QStringLiteral(" It was left unchanged."));
    document->setValue(section, key, value);
    return SaveIniFile(iniFile, *document, access);
}

} // namespace tvx::frame
