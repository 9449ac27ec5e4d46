/*
 * Reads and writes print templates as JSON, from bytes or from files. Both ways of reading share
 * parse(), which checks syntax, format name, version and contents in that order and tells a
 * damaged template from a foreign one. They differ on empty input: empty bytes give a default
 * template, an empty file is refused.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/report/TemplateJson.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace tvx::report {

namespace {

const QString NotOurs = QStringLiteral("This is not a print template of this program.");

// Bytes that look like the start of our document: a truncated or mangled template is
// called damaged, anything else (another program's binary template) foreign.
bool looksLikeOurs(const QByteArray &bytes)
{
    return bytes.trimmed().startsWith('{') && bytes.contains(json::FormatName.toUtf8());
}

Result<ReportTemplate> parse(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        if (!looksLikeOurs(bytes))
            return Result<ReportTemplate>::failure(NotOurs);
        return Result<ReportTemplate>::failure(
            QStringLiteral("The print template is damaged: %1 at byte %2.").arg(error.errorString()).arg(error.offset));
    }
    // For a document that is an array, object() gives an empty object, so taking the root before
    // the check below does no harm.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != json::FormatName)
        return Result<ReportTemplate>::failure(NotOurs);
    const QJsonValue version = root.value(QStringLiteral("version"));
    // toInt() gives 0 for a number that is not whole or does not fit an int, so version 1.5 is
    // refused by the last comparison, and 0 or less by the second.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != double(version.toInt()))
        return Result<ReportTemplate>::failure(QStringLiteral("The print template is damaged: it has no format version."));
    // Checked before the contents are read, so that a newer template is reported as such and not
    // as damaged.
    if (version.toInt() > ReportTemplate::FormatVersion)
        return Result<ReportTemplate>::failure(
            QStringLiteral("The print template was saved by a newer version of the program (format %1); "
                           "this version reads format %2.")
                .arg(version.toInt())
                .arg(ReportTemplate::FormatVersion));
    auto report = json::read(root);
    if (!report)
        return Result<ReportTemplate>::failure(QStringLiteral("The print template is damaged: %1.").arg(report.error()));
    return report;
}

} // namespace

Result<ReportTemplate> ReportTemplate::fromBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return ReportTemplate();
    return parse(bytes);
}

QByteArray ReportTemplate::toBytes() const
{
    // JSON objects come out with their keys sorted; the format and version are put first by
    // hand so that a template cut off anywhere is still recognised as one of ours.
    const QByteArray body = QJsonDocument(json::write(*this)).toJson(QJsonDocument::Indented);
    // mid(1) drops the body's opening brace, which the literal has already written. The comma
    // before the rest requires the body to have at least one member.
    return "{\n    \"format\": \"" + json::FormatName.toUtf8() + "\",\n    \"version\": " +
           QByteArray::number(FormatVersion) + ',' + body.mid(1);
}

Result<ReportTemplate> ReportTemplate::loadFile(const QString &fileName)
{
    const QString shown = QFileInfo(fileName).fileName();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Result<ReportTemplate>::failure(
            QStringLiteral("The file \"%1\" cannot be read: %2").arg(shown, file.errorString()));
    const QByteArray bytes = file.readAll();
    auto report = bytes.isEmpty() ? Result<ReportTemplate>::failure(NotOurs) : parse(bytes);
    if (!report)
        return Result<ReportTemplate>::failure(QStringLiteral("\"%1\": %2").arg(shown, report.error()));
    return report;
}

Status ReportTemplate::saveFile(const QString &fileName) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // save leaves an existing template as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(toBytes()) < 0 || !file.commit())
        return Status::failure(QStringLiteral("The print template cannot be written to \"%1\": %2")
                                   .arg(QFileInfo(fileName).fileName(), file.errorString()));
    return {};
}

QString ReportTemplate::variable(const QString &name) const
{
    // The first match wins when names differ only in case. An unknown name gives the same empty
    // string as an empty expression.
    for (const ReportVariable &v : variables) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return v.expression;
    }
    return {};
}

} // namespace tvx::report
