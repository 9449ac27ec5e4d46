/*
 * Sets up the client list with its type tree, operator rights, edit form, delete handling, quick
 * search and report menu. The pieces share this window: the tree and the search narrow its rows,
 * and the form edits them.
 */
#include "backoffice/masterdata/forms/parties/TfrmClientInfo.h"

#include "backoffice/masterdata/forms/finance/MasterRowDelete.h"
#include "backoffice/masterdata/forms/parties/TfrmClientEdit.h"
#include "backoffice/masterdata/forms/parties/QuickSearchPanel.h"
#include "backoffice/masterdata/forms/parties/ReportMenu.h"

namespace tvx::masterdata {

TfrmClientInfo::TfrmClientInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Client"));
    setMDataSQL(QStringLiteral("SQLClient"));
    setMTableName(QStringLiteral("JBClient"));
    setBTableKey(QStringLiteral("ClientNo"));
    setTypeTree(QStringLiteral("JBClientType"), QStringLiteral("TypeNo"), QStringLiteral("TypeName"),
                QStringLiteral("ParentNo"), TypeTreeLoading::ByAutoCode);
    setClientRightWhereApplies(true);
    setRootSetForm(new TfrmClientEdit(this));
    UseMasterRowDelete(*this, MasterKind::Client);
    // The "a." prefix is the alias these columns carry in the list's SQL, so the query and these
    // two names have to change together.
    new QuickSearchPanel(*this, QStringLiteral("a.ClientCode"), QStringLiteral("a.ClientName"));
    // The three "-" entries split the twelve item names into four groups of 4, 2, 3 and 3.
    AddReportMenu(*this, {"N97", "N98", "N100", "N101", "-", "N119", "N120", "-", "N184", "N185", "N211", "-", "N208",
                          "N209", "N252"});
}

} // namespace tvx::masterdata
