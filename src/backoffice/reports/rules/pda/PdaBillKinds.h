#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace tvx::reports {

// A bill a handheld may have printed: the digit it sends, the dictionary keys of the bill's
// header, lines and colour/size lines, the template beside the program and the choice that
// designs that template.
struct PdaBillKind {
    QChar digit;
    QString headerKey;
    QString linesKey;
    QString colorSizeKey;
    QString formKey;
    QString templateFile;   // relative to the program folder
    QString designCaption;
    QString table;
};

// Sales stock-out "1", transfer "2", stocktaking "3", in the order the design choice lists them.
const QList<PdaBillKind> &PdaBillKinds();
// Null for a digit or caption of no kind.
const PdaBillKind *FindPdaBillKind(QChar digit);
const PdaBillKind *FindPdaDesignChoice(const QString &caption);

} // namespace tvx::reports
