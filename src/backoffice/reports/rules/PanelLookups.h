#pragma once

#include "backoffice/masterdata/rules/Lookups.h"

#include <QString>

namespace tvx::reports {

// The pickers of the quick panel's lookup kinds (HelpContext). A picker kind opens the
// member's pick dialog and copies `column` of the chosen row into every edit of its kind; a
// tree kind opens the type tree `treeClass` and keeps the node's AutoCode for the condition.
struct PanelLookup {
    int kind = 0;
    enum class Source { Member, Department, TypeTree } source = Source::Member;
    masterdata::LookupKind member = masterdata::LookupKind::Supplier;
    QString column;
    QString where;      // the pick dialog's own condition; empty for none
    QString treeClass;
};

// The lookup of a kind; null for a kind that has none.
const PanelLookup *FindPanelLookup(int kind);

} // namespace tvx::reports
