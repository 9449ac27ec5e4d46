/*
 * Builds the client editor on top of the party editor, which supplies the shared rows and the type
 * and salesman pickers. Each lookup box is registered while the form is built and filled when a
 * record is opened. On saving, BeforeWrite turns blank lookup keys into nulls before the row is
 * written, and SaveInTransaction then grants a new client to the current operator. The order of
 * calls in the constructor is the order in which the rows are added to the grid.
 */
#include "backoffice/masterdata/forms/parties/TfrmClientEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/parties/LookupList.h"

namespace tvx::masterdata {

namespace {

// The values are positional, so their order has to match what Layout expects: code and name
// columns, type caption, type key, type name and type window, then the credit columns and two
// captions. The last one is a prefix that the party editor numbers, giving "Sales price 1" to
// "Sales price 4".
TfrmPartyEdit::Layout clientLayout()
{
    return {QStringLiteral("ClientCode"), QStringLiteral("ClientName"), QStringLiteral("Client Type"),
            QStringLiteral("TypeNo"),     QStringLiteral("TypeName"),   QStringLiteral("TfrmClientTpye"),
            QStringLiteral("SDayMax"),    QStringLiteral("SAmountMax"), QStringLiteral("Initial receivable"),
            QStringLiteral("Sales price")};
}

} // namespace

TfrmClientEdit::TfrmClientEdit(QWidget *parent)
    : TfrmPartyEdit(MasterKind::Client, BalanceInvariant::client(), clientLayout(), parent)
{
    setWindowTitle(QStringLiteral("Client Edit"));
    // The next client starts without the running totals and the visibility of this one, and
    // with its type and salesman boxes empty together with the values behind them.
    setOwnFields({QStringLiteral("NeedRecive"), QStringLiteral("SaleAmount"), QStringLiteral("SaleCount"),
                  QStringLiteral("AdvanceAmount"), QStringLiteral("SplusAmount"), QStringLiteral("OperatorRight"),
                  QStringLiteral("TypeNo"), QStringLiteral("TypeName"), QStringLiteral("EmployeeNo"),
                  QStringLiteral("EmployeeName")});
    // The shared rows come in separate blocks so that the client's own lookups can stand between
    // the head and contact rows.
    addHeadFields();
    addLookup(QStringLiteral("Client Level"), QStringLiteral("ClientLevelNo"), QStringLiteral("JBClientLevel"),
              QStringLiteral("LevelName"));
    addLookup(QStringLiteral("Client source"), QStringLiteral("KHSoureceNo"), QStringLiteral("KHBSourece"),
              QStringLiteral("KHSoureceName"));
    addLookup(QStringLiteral("Client state"), QStringLiteral("KHStatusNo"), QStringLiteral("KHBStatus"),
              QStringLiteral("KHStatusNAme"));
    addLookup(QStringLiteral("Credit grade"), QStringLiteral("CreditNo"), QStringLiteral("KHBCreditLevel"),
              QStringLiteral("CreaditNAme"));
    addLookup(QStringLiteral("Client kind"), QStringLiteral("ClientKindNo"), QStringLiteral("KHBClientKind"),
              QStringLiteral("ClientKindName"));
    addLookup(QStringLiteral("Industry"), QStringLiteral("IndustryNo"), QStringLiteral("KHBIndustry"),
              QStringLiteral("IndustryName"));
    addContactFields();
    fields().text(QStringLiteral("Legal person"), QStringLiteral("LegMan"));
    addCreditFields();
    fields().flag(QStringLiteral("New client"), QStringLiteral("NewFlag"));
    fields().flag(QStringLiteral("Not Used"), QStringLiteral("StopFlag"));
    addAddressFields();
    fields().memo(QStringLiteral("Requirement"), QStringLiteral("Demand"));
    fields().memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
}

void TfrmClientEdit::addLookup(const QString &caption, const QString &field, const QString &table,
                               const QString &nameField)
{
    // The box is kept with its table and columns because it is still empty here; RecordOpened
    // needs all four to fill it.
    m_lookups.append({fields().lookup(caption, field), table, field, nameField});
}

void TfrmClientEdit::RecordOpened()
{
    // The base goes first because it may preset the type of a new client, and the refresh at the
    // end should show that too.
    TfrmPartyEdit::RecordOpened();
    for (const Lookup &l : m_lookups)
        FillLookupList(*l.list, l.table, l.keyField, l.nameField);
    // Filling the lists comes before this refresh, so that each bound box can find the item for
    // the key the record holds.
    dsBaseInfo().refresh();
}

// A null key is left alone and a key with text is kept; only an empty, non-null one is changed to
// null. The base step runs last and so sees the cleaned keys.
Status TfrmClientEdit::BeforeWrite(db::DataSet &record)
{
    // The blank item of a lookup names no row.
    for (const Lookup &l : m_lookups)
        if (!record.isNull(l.keyField) && record.text(l.keyField).isEmpty())
            record.setValue(l.keyField, QVariant());
    return TfrmPartyEdit::BeforeWrite(record);
}

Status TfrmClientEdit::SaveInTransaction(db::Connection &connection, db::DataSet &record)
{
    // Only a new client needs the grant; changing an existing one leaves the rights as they are. A
    // failed grant is returned as the status of this step.
    if (!isAdding())
        return {};
    return frame::SetClientOperatorRight(connection, record.text(QStringLiteral("ClientNo")),
                                         frame::context().CurrentUserNo, false);
}

} // namespace tvx::masterdata
