#pragma once

namespace tvx::reports {

// Registers the query windows built from rows, each under its class name.
void registerReportWindows();

} // namespace tvx::reports
