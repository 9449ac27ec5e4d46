#pragma once

#include "platform/db/Result.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportPage.h"
#include "platform/report/ReportVariable.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tvx::report {

// A print template: the page, the variables it declares and its bands in print order.
//
// Stored as a versioned JSON document, the same bytes in an XTReport blob and in a .frf file.
// Reading refuses, with a message and without a partial result, bytes that are not a
// template of ours (such as a binary template of another program), a damaged document,
// and a document of a newer format version.
struct ReportTemplate {
    static constexpr int FormatVersion = 1;

    ReportPage page;
    QList<ReportVariable> variables;
    QList<ReportBand> bands;

    // A template row whose design was never saved holds no bytes; it reads as an empty
    // template, which prints one empty page.
    static Result<ReportTemplate> fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    // An empty file is refused like any other file that holds no template.
    static Result<ReportTemplate> loadFile(const QString &fileName);
    // Written whole or not at all: an existing file stays as it was when writing fails.
    Status saveFile(const QString &fileName) const;

    // The expression the template declares for the variable (letter case ignored); empty
    // when it declares none.
    QString variable(const QString &name) const;

    bool operator==(const ReportTemplate &) const = default;
};

} // namespace tvx::report
