#pragma once

#include "platform/db/Result.h"

#include <QString>
#include <QXmlStreamReader>

namespace tvx::excel {

// Small helpers shared by the readers of the XML parts of an .xlsx package.

// Advances to the next token; false at the end of the part or on an error. A document type
// declaration is an error: no workbook part has one, and it could declare entities.
bool nextXmlToken(QXmlStreamReader &xml);

// Success, or the part's name, the line and the parser's complaint.
Status xmlStatus(const QXmlStreamReader &xml, const QString &partName);

// The text of a string item (<si>, <is>) the reader stands on: its <t> texts and those of
// its runs, without the phonetic guides (<rPh>), with the _xHHHH_ escapes decoded. Leaves
// the reader on the item's end.
QString readRichText(QXmlStreamReader &xml);

// Decodes the _xHHHH_ escapes with which worksheet files store control characters.
QString decodeXmlEscapes(const QString &text);

} // namespace tvx::excel
