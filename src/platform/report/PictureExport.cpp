/*
 * Saves each page as a numbered PNG and returns the file names in page order; a report without
 * pages gives an empty list.
 */
#include "platform/report/PagePainter.h"
#include "platform/report/ReportExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tvx::report {

Result<QStringList> writePictures(const PreparedReport &report, const QString &fileName, double dpi)
{
    const QFileInfo info(fileName);
    // The given extension is dropped: two pages for out/bill.v2.jpg become out/bill.v2_1.png and
    // out/bill.v2_2.png.
    const QString stem = info.dir().filePath(info.completeBaseName());
    QStringList written;
    for (int page = 0; page < report.pageCount(); ++page) {
        const QString name = QStringLiteral("%1_%2.png").arg(stem).arg(page + 1);
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly) || !PagePainter::image(report, page, dpi).save(&file, "PNG") ||
            !file.commit()) {
            // Pages committed earlier are removed again; the failing one was not committed, so
            // QSaveFile discards it.
            for (const QString &done : written)
                QFile::remove(done);
            return Result<QStringList>::failure(
                QStringLiteral("\"%1\" cannot be written: %2").arg(QFileInfo(name).fileName(), file.errorString()));
        }
        written.append(name);
    }
    return written;
}

} // namespace tvx::report
