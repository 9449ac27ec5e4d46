#pragma once

#include "backoffice/reports/rules/QueryMember.h"

class QWidget;

namespace tvx::reports {

class TfrmRootReport;

// A query window built from its row: a chart window when the row names chart columns, else
// a plain one, under the row's module key and caption, with the row's panel, footers,
// default period, drill-down and hidden parts. Owned by `owner`.
TfrmRootReport *CreateMemberWindow(const QueryMember &member, QWidget *owner);

} // namespace tvx::reports
