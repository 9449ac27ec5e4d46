/*
 * Appends one line to the file of the entry's day, opening and closing that file on each call, so
 * no handle is shared between writes. The day and the time both come from the same moment passed
 * in, so an entry near midnight cannot land in the wrong file.
 */
#include "pos/rules/PosLog.h"

#include <QDir>
#include <QFile>

namespace tvx::pos {

namespace {

QString kindName(PosLog::Kind kind)
{
    switch (kind) {
    case PosLog::Kind::Error: return QStringLiteral("error");
    case PosLog::Kind::RefusedLogin: return QStringLiteral("refused-login");
    case PosLog::Kind::ModeSwitch: return QStringLiteral("work-mode");
    }
    // Reached only by a value outside the enum.
    return {};
}

} // namespace

PosLog::PosLog(QString folder) : m_folder(std::move(folder)) {}

QString PosLog::fileOf(const QDate &day) const
{
    return QDir(m_folder).filePath(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
}

Status PosLog::write(Kind kind, const QString &text, const QDateTime &at)
{
    // The rights are set on each write, so a folder that already existed is narrowed too.
    if (!QDir().mkpath(m_folder) ||
        !QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return Status::failure(QStringLiteral("Cannot make the log folder %1.").arg(m_folder));
    QFile file(fileOf(at.date()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return Status::failure(QStringLiteral("Cannot write the log file %1: %2").arg(file.fileName(), file.errorString()));
    QString line = text;
    // Keeps one entry to one line; a CR LF pair becomes two spaces.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray bytes = (at.toString(QStringLiteral("hh:mm:ss")) + u' ' + kindName(kind) + u' ' + line + u'\n').toUtf8();
    if (file.write(bytes) != bytes.size())
        return Status::failure(QStringLiteral("Cannot write the log file %1: %2").arg(file.fileName(), file.errorString()));
    return {};
}

} // namespace tvx::pos
