/*
 * Sets up the shared pick dialog for clients: the constructor passes texts and names to the
 * TfrmSelect base and adds no behaviour of its own.
 */
#include "backoffice/masterdata/forms/pick/TfrmSelectClient.h"

#include "backoffice/masterdata/forms/parties/TfrmClientEdit.h"

namespace tvx::masterdata {

TfrmSelectClient::TfrmSelectClient(QWidget *parent) : TfrmSelect(parent)
{
    setWindowTitle(QStringLiteral("Choose client"));
    setMDataSQL(QStringLiteral("SQLSelectClient"));
    setAddEditSQL(QStringLiteral("SQLClient"));
    setRightModuleNo(QStringLiteral("frmClientInfo"));
    // The prefix a. has to match the alias of the client table in the statement behind
    // SQLSelectClient.
    setTableKey(QStringLiteral("a.ClientNo"));
    setCodeFieldName(QStringLiteral("a.ClientCode"));
    setNameFieldName(QStringLiteral("a.ClientName"));
    setTypeTree(QStringLiteral("JBClientType"), QStringLiteral("TypeNo"), QStringLiteral("TypeName"),
                QStringLiteral("ParentNo"), false);
    setClientRightWhereApplies(true);
    setRootSetForm(new TfrmClientEdit(this));
}

} // namespace tvx::masterdata
