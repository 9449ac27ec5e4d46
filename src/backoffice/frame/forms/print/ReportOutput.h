#pragma once

class QWidget;

#include "platform/db/Result.h"

namespace tvx::report {
class PreparedReport;
class ReportData;
struct ReportTemplate;
} // namespace tvx::report

namespace tvx::frame {

// A template printed from a window: with `preview`, shown in the preview window (modal,
// owned by `owner`), from which it is printed or exported; else one collated copy of every
// page on the default printer, without a dialog. Without a printer the preview opens after a
// notice that there is none. A template that cannot be laid out is told in an error box.
void OutputReport(QWidget *owner, const report::ReportTemplate &report, const report::ReportData &data, bool preview);

// One collated copy of every page on the default printer, without a dialog; refused when no
// printer is set up.
Status PrintOnDefaultPrinter(const report::PreparedReport &prepared);

} // namespace tvx::frame
