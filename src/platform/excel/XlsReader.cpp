#include "platform/excel/XlsReader.h"

#include "platform/excel/CellListing.h"
#include "platform/excel/ReaderMessages.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

namespace tvx::excel {

namespace {

using Sheets = Result<QList<Sheet>>;

// Room for the listing of the largest workbook the memory limit lets the reader open; a
// reader that prints more is broken.
constexpr qint64 MaxListingBytes = qint64(2) << 30;

} // namespace

XlsReader::XlsReader()
    : XlsReader(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/tovex-xlsread"))
{
}

XlsReader::XlsReader(QString program, XlsReaderLimits limits) : m_program(std::move(program)), m_limits(limits) {}

Sheets XlsReader::read(const QString &fileName) const
{
    const auto unreadable = [&fileName](const QString &reason) { return Sheets::failure(cannotReadMessage(fileName, reason)); };
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    const rlim_t memory = rlim_t(m_limits.memoryBytes);
    // Runs in the child between fork and exec: only async-signal-safe calls. A reader that
    // cannot be limited does not run.
    process.setChildProcessModifier([memory] {
        const rlimit addressSpace{memory, memory};
        const rlimit noCore{0, 0};
        if (setrlimit(RLIMIT_AS, &addressSpace) != 0 || setrlimit(RLIMIT_CORE, &noCore) != 0)
            _exit(126);
    });
    process.start(m_program, {fileName});
    if (!process.waitForStarted())
        return unreadable(QStringLiteral("the worksheet reader %1 could not be started (%2)")
                              .arg(QFileInfo(m_program).fileName(), process.errorString()));

    const QDeadlineTimer deadline(std::chrono::seconds(m_limits.seconds));
    const auto stop = [&process, &unreadable](const QString &reason) {
        process.kill();
        process.waitForFinished();
        return unreadable(reason);
    };
    QByteArray listing;
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            return stop(QStringLiteral("reading took longer than %1 seconds").arg(m_limits.seconds));
        const bool more = process.waitForReadyRead(int(deadline.remainingTime()));
        listing += process.readAllStandardOutput();
        if (listing.size() > MaxListingBytes)
            return stop(QStringLiteral("the worksheet reader answered with far too much"));
        // A reader that closed its output but goes on running.
        if (!more && process.state() != QProcess::NotRunning)
            process.waitForFinished(int(deadline.remainingTime()));
    }
    listing += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit)
        return unreadable(QStringLiteral("the worksheet reader broke down on it"));
    if (process.exitCode() != 0)
        return unreadable(QStringLiteral("the worksheet reader stopped with status %1").arg(process.exitCode()));
    return readCellListing(listing, fileName);
}

} // namespace tvx::excel
