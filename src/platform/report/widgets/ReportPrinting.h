#pragma once

#include "platform/db/Result.h"
#include "platform/report/PreparedReport.h"

class QPrinter;

namespace tvx::report {

// Every page on the printer as it is set up (the window picks the printer and copies); the
// paper and orientation are the template's, printed edge to edge.
Status printReport(const PreparedReport &report, QPrinter &printer);

} // namespace tvx::report
