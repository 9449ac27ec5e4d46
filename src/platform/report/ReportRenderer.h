#pragma once

#include "platform/db/Result.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QVariant>

namespace tvx::report {

// Lays a template out on pages over the window's data and evaluates every object: the
// prepared report that the preview, the printer and the exports take.
//
//   auto prepared = ReportRenderer::prepare(report, data);
//   if (!prepared) return showError(prepared.error());
//   writePdf(*prepared, fileName);
//
// Refuses a template whose bands do not fit together, that prints a data set the window
// did not give, or whose expressions cannot be read or evaluated (an unknown name, a text
// where a number is needed, a division by zero), naming the object. A barcode whose data the
// symbology cannot hold prints zint's message in its place instead.
class ReportRenderer {
public:
    static Result<PreparedReport> prepare(const ReportTemplate &report, const ReportData &data);

    // The value of a variable outside any band (fields from the data sets' current rows):
    // the window's own value first, else the template's declaration; null when neither has it.
    // Windows read "StortStr" this way to sort their lines before printing.
    static Result<QVariant> variableValue(const ReportTemplate &report, const ReportData &data, const QString &name);
};

} // namespace tvx::report
