/*
 * Builds .xlsx files for tests without a spreadsheet program. XlsxFixture collects sheets, shared
 * strings and styles, parts() turns them into the XML parts of a package, and writeZip() packs
 * parts into a zip file. A test that needs a changed or encrypted package calls parts() and
 * writeZip() itself in place of write(). Row and style XML goes in unchecked, so malformed content
 * can be produced on purpose.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <utility>
#include <zip.h>

namespace tvx::test {

struct ZipPart {
    QString name;
    QByteArray bytes;
};

// The zip checksum (CRC-32), which minizip needs up front for an encrypted part.
inline quint32 zipCrc(const QByteArray &bytes)
{
    // CRC-32 starts from all ones and is inverted at the end, so an empty part gives 0.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        // Without the cast a byte such as 0xE4 would be negative where char is signed, and its
        // sign bits would flip the upper 24 bits too.
        crc ^= quint8(byte);
        // 0u - (crc & 1) is all ones when the low bit is set and 0 when it is not, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Writes a zip file of the parts with minizip, deflated; with a password the parts are
// encrypted the traditional way.
inline bool writeZip(const QString &fileName, const QList<ZipPart> &parts, const char *password = nullptr)
{
    zipFile zip = zipOpen64(QFile::encodeName(fileName).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const ZipPart &part : parts) {
        const QByteArray name = part.name.toUtf8();
        zip_fileinfo info{};
        // With ok in front, the remaining parts are skipped after a failure, while zipClose()
        // below still runs. Negative window bits give raw deflate data without a zlib header,
        // which is the form a zip file holds. A null password leaves the part unencrypted.
        ok = ok
            && zipOpenNewFileInZip3_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                       Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                       password, zipCrc(part.bytes), 0) == ZIP_OK
            && zipWriteInFileInZip(zip, part.bytes.constData(), unsigned(part.bytes.size())) == ZIP_OK
            && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose() stands before ok because it must run after a failure too, to free the handle.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// The parts of a small .xlsx workbook: each sheet gets its rows (the XML inside
// <sheetData>); shared strings and the styles part (the XML inside <styleSheet>) are
// written when set. Sheet parts are numbered from the last sheet to the first, so that
// their order in the workbook comes from workbook.xml and not from the part names.
class XlsxFixture {
public:
    // Returns the object itself for chaining. On a temporary the reference lasts only to the end
    // of the full expression, so a caller who keeps the workbook has to copy it.
    XlsxFixture &sheet(const QString &name, const QByteArray &rows)
    {
        m_sheets.append({name, rows});
        return *this;
    }
    XlsxFixture &sharedStrings(const QStringList &strings)
    {
        m_strings = strings;
        return *this;
    }
    XlsxFixture &styles(const QByteArray &xml)
    {
        m_styles = xml;
        return *this;
    }
    XlsxFixture &date1904()
    {
        m_date1904 = true;
        return *this;
    }

    QList<ZipPart> parts() const
    {
        const QByteArray head = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\n";
        const QByteArray main = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
        const QByteArray relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        QByteArray sheets;
        QByteArray rels;
        QList<ZipPart> parts;
        for (qsizetype i = 0; i < m_sheets.size(); ++i) {
            const QByteArray id = "rId" + QByteArray::number(i + 1);
            // With three sheets the first becomes sheet3.xml and the last sheet1.xml, while the
            // ids run upwards from rId1.
            const QByteArray part = "worksheets/sheet" + QByteArray::number(m_sheets.size() - i) + ".xml";
            sheets += "<sheet name=\"" + m_sheets.at(i).first.toHtmlEscaped().toUtf8() + "\" sheetId=\""
                + QByteArray::number(i + 1) + "\" r:id=\"" + id + "\"/>";
            // The target is relative to the xl folder, so it lacks the xl/ that the part name
            // below starts with.
            rels += "<Relationship Id=\"" + id + "\" Type=\"" + relNs + "/worksheet\" Target=\"" + part + "\"/>";
            parts.append({QString::fromLatin1("xl/" + part),
                          head + "<worksheet " + main + "><sheetData>" + m_sheets.at(i).second + "</sheetData></worksheet>"});
        }
        // The part and its relationship are added together or not at all, so no relationship
        // points to a part that is absent.
        if (!m_strings.isEmpty()) {
            QByteArray items;
            for (const QString &s : m_strings)
                items += "<si><t xml:space=\"preserve\">" + s.toHtmlEscaped().toUtf8() + "</t></si>";
            parts.append({QStringLiteral("xl/sharedStrings.xml"), head + "<sst " + main + ">" + items + "</sst>"});
            rels += "<Relationship Id=\"rIdS\" Type=\"" + relNs + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        }
        if (!m_styles.isEmpty()) {
            parts.append({QStringLiteral("xl/styles.xml"), head + "<styleSheet " + main + ">" + m_styles + "</styleSheet>"});
            rels += "<Relationship Id=\"rIdT\" Type=\"" + relNs + "/styles\" Target=\"styles.xml\"/>";
        }
        parts.append({QStringLiteral("xl/workbook.xml"),
                      head + "<workbook " + main + " xmlns:r=\"" + relNs + "\">"
                          + (m_date1904 ? "<workbookPr date1904=\"1\"/>" : "") + "<sheets>" + sheets + "</sheets></workbook>"});
        parts.append({QStringLiteral("xl/_rels/workbook.xml.rels"),
                      head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels
                          + "</Relationships>"});
        parts.append({QStringLiteral("[Content_Types].xml"),
                      head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"});
        return parts;
    }

    bool write(const QString &fileName) const { return writeZip(fileName, parts()); }

private:
    QList<std::pair<QString, QByteArray>> m_sheets;
    QStringList m_strings;
    QByteArray m_styles;
    bool m_date1904 = false;
};

} // namespace tvx::test
