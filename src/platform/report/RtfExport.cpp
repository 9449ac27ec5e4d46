/*
 * Writes a prepared report as rich text. Each line that ReportTable finds becomes one paragraph,
 * with tab stops where its cells begin, so columns keep their places without an RTF table. The
 * document is built whole in memory, page set-up first, and goes to disk in a single write at the
 * end.
 */
#include "platform/report/ReportExport.h"
#include "platform/report/ReportFont.h"
#include "platform/report/ReportTable.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace tvx::report {

namespace {

// RTF measures in twips, 1440 to the inch: 25.4 mm gives 1440, and 210 mm gives 11905.5, rounded
// to 11906.
int twips(double mm) { return int(std::lround(mm / 25.4 * 1440)); }

// RTF is 7-bit: other characters go as \uN? with N the signed UTF-16 unit.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}')
            out += '\\' + QByteArray(1, char(u));
        else if (u == u'\n')
            out += "\\line ";
        else if (u == u'\t')
            out += "\\tab ";
        else if (u >= 0x20 && u < 0x80)
            out += char(u);
        else if (u >= 0x80)
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}

} // namespace

Status writeRtf(const PreparedReport &report, const QString &fileName)
{
    const ReportPage &page = report.page();
    const QSizeF size = page.size();
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 " +
                     escaped(ReportFont::DefaultFamily) + ";}}\n";
    rtf += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" + QByteArray::number(twips(size.height())) +
           "\\margl" + QByteArray::number(twips(page.margins.left())) + "\\margr" +
           QByteArray::number(twips(page.margins.right())) + "\\margt" + QByteArray::number(twips(page.margins.top())) +
           "\\margb" + QByteArray::number(twips(page.margins.bottom())) + (page.landscape ? "\\landscape" : "") + "\n";
    const double left = page.margins.left();
    int lastPage = 0;
    for (const ReportTable::Line &line : ReportTable::lines(report)) {
        // Pages count from 0, so a first line on page 0 starts without a break.
        if (line.page != lastPage)
            rtf += "\\page\n";
        lastPage = line.page;
        rtf += "\\pard";
        // Tab stops count from the left margin: with a margin of 10 mm, a cell at 60 mm gets a
        // stop at 50 mm, 2835 twips. The first cell needs none, as it starts the paragraph.
        for (qsizetype i = 1; i < line.cells.size(); ++i)
            rtf += "\\tx" + QByteArray::number(std::max(0, twips(line.cells.at(i)->rect.x() - left)));
        // \fs counts half points, so 10.5 pt becomes 21. The first cell's font size serves the
        // whole line, which therefore must have a cell.
        rtf += "\\f0\\fs" + QByteArray::number(int(std::lround(report.object(line.cells.first()->object).font.size * 2))) + ' ';
        for (qsizetype i = 0; i < line.cells.size(); ++i) {
            if (i > 0)
                rtf += "\\tab ";
            rtf += escaped(line.cells.at(i)->text);
        }
        rtf += "\\par\n";
    }
    rtf += "}\n";
    QSaveFile file(fileName);
    // Nothing replaces an existing file before commit() succeeds; leaving early drops what was
    // written.
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size() || !file.commit())
        return Status::failure(
            QStringLiteral("\"%1\" cannot be written: %2").arg(QFileInfo(fileName).fileName(), file.errorString()));
    return {};
}

} // namespace tvx::report
