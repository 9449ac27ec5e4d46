/*
 * Wraps QXmlStreamReader so that all part readers share one loop, one error form and one way of
 * reading text. An error, raised here or by a caller, makes nextXmlToken return false just as the
 * end does, so xmlStatus must be asked after the loop to tell them apart.
 */
#include "platform/excel/XlsxXml.h"

#include <QRegularExpression>

namespace tvx::excel {

bool nextXmlToken(QXmlStreamReader &xml)
{
    xml.readNext();
    if (xml.tokenType() == QXmlStreamReader::DTD)
        xml.raiseError(QStringLiteral("a document type declaration is not allowed"));
    return !xml.atEnd();
}

Status xmlStatus(const QXmlStreamReader &xml, const QString &partName)
{
    if (!xml.hasError())
        return {};
    return Status::failure(QStringLiteral("%1, line %2: %3").arg(partName).arg(xml.lineNumber()).arg(xml.errorString()));
}

QString readRichText(QXmlStreamReader &xml)
{
    QString text;
    // Counts open elements, the item itself being 1. Skipped elements and <t> are consumed with
    // their end tags and leave it unchanged.
    int depth = 1;
    while (depth > 0 && nextXmlToken(xml)) {
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                xml.skipCurrentElement();
            else if (xml.name() == u"t")
                text += xml.readElementText();
            else
                ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return decodeXmlEscapes(text);
}

QString decodeXmlEscapes(const QString &text)
{
    if (!text.contains(u"_x"))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype done = 0;
    // Matches do not overlap, and decoded characters are not scanned again.
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        decoded += QStringView(text).mid(done, m.capturedStart() - done);
        decoded += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        done = m.capturedEnd();
    }
    decoded += QStringView(text).mid(done);
    return decoded;
}

} // namespace tvx::excel
