/*
 * Builds the dialogs that edit one record belonging to a client, one class for each kind of
 * record. Most constructors only declare inputs, as a caption and a field name, and attach pick
 * lists to them; the rest is left to the common base class. The sales opportunity editor also
 * keeps its goods lines in a second data set shown in a grid. There IniForm loads the lines, each
 * edit recalculates the current one, BeforeSave carries their balance into the record, and
 * SaveInTransaction writes them along with it.
 */
#include "backoffice/crm/forms/ClientRecordEditors.h"

#include "backoffice/crm/rules/SaleChanceLines.h"
#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/parties/FieldGrid.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QDate>
#include <QMenu>
#include <QVBoxLayout>

namespace tvx::crm {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The left join keeps a line whose goods no longer exists in JBGoods; its code and name are then
// null. IniForm binds :k to the opportunity's key.
const QString LinesSql = QStringLiteral(
    "SELECT a.*, g.GoodsCode, g.GoodsName FROM KHSaleChanceDetail a LEFT JOIN JBGoods g ON g.GoodsNo = a.GoodsNo "
    "WHERE a.SaleChanceNo = :k ORDER BY g.GoodsCode");

grid::GridColumn lineColumn(const char *field, const char *caption, bool readOnly = false)
{
    grid::GridColumn c;
    c.field = QLatin1String(field);
    c.caption = s(caption);
    c.readOnly = readOnly;
    c.width = 90;
    return c;
}

} // namespace

TfrmContactEdit::TfrmContactEdit(QWidget *parent) : TfrmClientRecordEdit(ClientRecordKind::Contact, parent)
{
    fields().date(s("Contact Date"), s("ContactDate"));
    // lookup() creates the input, and addCodeList ties it to a code table, given with its number
    // column and its name column.
    addCodeList(fields().lookup(s("Contact method"), s("CMeansNo")), s("KHContactMeans"), s("CMeansNo"), s("CMeansName"));
    fields().text(s("No."), s("CMeansNo"));
    addCodeList(fields().lookup(s("Contack kind"), s("CKindNo")), s("KHContactKind"), s("CKindNo"), s("CKindNAme"));
    addContactList(fields().lookup(s("Contact person"), s("LinkManNo")));
    fields().memo(s("Contents"), s("Content"));
    fields().memo(s("Feedback info"), s("BackMsg"));
    fields().date(s("Contact date next time"), s("NextDdate"));
}

void TfrmContactEdit::IniForm()
{
    TfrmClientRecordEdit::IniForm();
    // Only a new record gets today's date; a record opened for editing or viewing keeps its own.
    // The base IniForm has to run first, because the default is written into the data set it
    // prepares.
    if (EditFlag() == frame::EditFlagAdd)
        dtsBaseInfo().setValue(s("ContactDate"), QDate::currentDate().toString(s("yyyy-MM-dd")));
}

TfrmContactManEdit::TfrmContactManEdit(QWidget *parent) : TfrmClientRecordEdit(ClientRecordKind::ContactMan, parent)
{
    fields().text(s("Code"), s("LinkManCode"));
    fields().text(s("Name"), s("LinkManName"));
    fields().text(s("Department"), s("Department"));
    fields().textList(s("Sex"), s("Sex"), {s("男"), s("女")});
    fields().text(s("Duty"), s("Duty"));
    fields().date(s("Birth of date"), s("BirthDate"));
    fields().text(s("Tel"), s("TelePhone"));
    fields().text(s("Mobile phone"), s("MobilPhone"));
    fields().text(s("E_Mail"), s("Email"));
    fields().text(s("QQ"), s("QQ"));
    fields().text(s("MSN"), s("MSN"));
    fields().text(s("Address"), s("Address"));
    fields().memo(s("Memo"), s("Memo"));
    fields().flag(s("Main contact person"), s("MainFlag"));
}

TfrmKHServer::TfrmKHServer(QWidget *parent) : TfrmClientRecordEdit(ClientRecordKind::Server, parent)
{
    fields().date(s("Service Date"), s("ServerDate"));
    fields().number(s("Service days"), s("ServerDays"), 9999);
    fields().text(s("Tel"), s("ContactPhone"));
    fields().text(s("Mobile phone"), s("MobilePohne"));
    addOperatorList(fields().lookup(s("Service person"), s("UserNo")));
    addContactList(fields().lookup(s("Conatact man"), s("LinkManNo")));
    fields().memo(s("Service contens"), s("ServerContent"));
    fields().memo(s("Solution"), s("Method"));
}

TfrmKHInterview::TfrmKHInterview(QWidget *parent) : TfrmClientRecordEdit(ClientRecordKind::Interview, parent)
{
    fields().date(s("Visit Date"), s("InterviewDate"));
    fields().text(s("Time"), s("InterViewTime"));
    addOperatorList(fields().lookup(s("Visitor"), s("UserNo")));
    addContactList(fields().lookup(s("Conatact man"), s("LinkManNo")));
    addCodeList(fields().lookup(s("Visit type"), s("InteviewTypeNo")), s("KHBInterviewType"), s("InteviewTypeNo"),
                s("InteviewTypeName"));
    fields().memo(s("Visit contens"), s("InterviewContent"));
    fields().memo(s("Feeback Info"), s("BackMSG"));
}

TfrmKHCompact::TfrmKHCompact(QWidget *parent) : TfrmClientRecordEdit(ClientRecordKind::Compact, parent)
{
    fields().date(s("Signing Date "), s("EndorseDate"));
    fields().date(s("Effective Date"), s("ExcueDate"));
    fields().date(s("Invalid Date"), s("EndDate"));
    fields().text(s("Contract theme "), s("CompactName"));
    // The two sides of the contract come from different lists: our person is an operator, the
    // client's is one of the contacts.
    addOperatorList(fields().lookup(s("Contact Person of us"), s("UserNo")));
    addContactList(fields().lookup(s("Contact Person of client"), s("LinkManNo")));
    fields().memo(s("Contract contents"), s("CompactContent"));
}

TfrmKHStop::TfrmKHStop(QWidget *parent) : TfrmClientRecordEdit(ClientRecordKind::Stop, parent)
{
    fields().date(s("Terminate Date"), s("StopDate"));
    fields().memo(s("Terminate reason"), s("Reasons"));
}

// Stops the client on the connection handed in, so that it belongs to the same transaction as the
// record. The status is returned as it is, so a failure to stop the client also fails the save.
Status TfrmKHStop::SaveInTransaction(db::Connection &connection, db::DataSet &record)
{
    return StopClient(connection, record.text(s("ClientNo")));
}

TfrmKHSaleChance::TfrmKHSaleChance(QWidget *parent)
    : TfrmClientRecordEdit(ClientRecordKind::SaleChance, parent), m_grid(new grid::DataGrid(pnlBody()))
{
    fields().text(s("Theme"), s("Theme"));
    addCodeList(fields().lookup(s("Opportunity level"), s("ChanceLevelNo")), s("KHBChanceLevel"), s("ChanceLevelNo"),
                s("ChanceLeveName"));
    addOperatorList(fields().lookup(s("Our quotation pearson"), s("UserNo")));
    addContactList(fields().lookup(s("Client quotation pearson"), s("LinkManNo")));
    fields().date(s("Record Date"), s("CreateDate"));
    fields().date(s("Estimated transction date"), s("PreDate"));
    fields().amount(s("Estimated transction amount"), s("PreAmount"));
    fields().amount(s("Quotation balance"), s("DiffAmount"));
    fields().flag(s("Has finishied"), s("FinishFlag"));
    fields().memo(s("Opportunity description"), s("Description"));

    m_grid->setObjectName(s("dbgDetail"));
    // The grid keeps pointing at this member, so IniForm later moves the loaded rows into it
    // rather than using another data set.
    m_grid->setDataSet(&m_lines);
    // The goods name is read-only because a goods enters a line only through the pick in
    // AddGoodsLine, which also checks for duplicates.
    m_grid->setColumns({lineColumn("GoodsName", "Goods Name", true), lineColumn("CPrice", "Cost price", true),
                        lineColumn("Quantity", "Quantity"), lineColumn("CAmount", "Cost amount", true),
                        lineColumn("WePrice", "Our quotation |Pirce"), lineColumn("WeAmount", "Our quotation |Amount"),
                        lineColumn("ClientPrice", "Client's quotation|Price"),
                        lineColumn("ClientAmount", "Client's quotation|Amount"),
                        lineColumn("DiffAmount", "Quotation balance", true), lineColumn("Memo", "Memo")});
    auto *menu = new QMenu(this);
    menu->addAction(s("新增"), this, &TfrmKHSaleChance::AddGoodsLine);
    menu->addAction(s("删除行"), this, &TfrmKHSaleChance::DeleteLine);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens in view mode too, so AddGoodsLine and DeleteLine check the edit flag
    // themselves. The position arrives in the grid's coordinates and must be mapped to the screen.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &at) { menu->popup(m_grid->mapToGlobal(at)); });
    connect(m_grid, &grid::DataGrid::rowDoubleClicked, this, &TfrmKHSaleChance::AddGoodsLine);
    m_lines.onFieldChange = [this](db::DataSet &, const QString &field) { SaleChanceLineChanged(field); };
    // Inserting the grid makes it a child of the dialog instead of pnlBody, and the stretch of 1
    // lets it take spare height. With any other kind of layout it stays in pnlBody.
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout()))
        layout->insertWidget(1, m_grid, 1);
}

// m_lines is a member and is destroyed before the QWidget base deletes its child widgets. The grid
// would otherwise outlive the data set it points to.
TfrmKHSaleChance::~TfrmKHSaleChance() { m_grid->setDataSet(nullptr); }

void TfrmKHSaleChance::IniForm()
{
    TfrmClientRecordEdit::IniForm();
    if (!frame::DMFM().hasConnection())
        return;
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    // A new opportunity has no key yet, so a null string is bound. The query is still run, because
    // its result gives m_lines the columns that AddGoodsLine fills.
    auto rows = connection.query(LinesSql, {{s("k"), EditFlag() == frame::EditFlagAdd ? QString() : KeyValue()}});
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return;
    }
    m_lines = std::move(*rows);
    // A failure here is only shown; the lines stay loaded and the grid still gets its read-only
    // state.
    if (Status masked = frame::SetCostPriceFormat(connection, frame::context(), m_lines, s("CPrice"), s("CAmount")); !masked)
        frame::ShowErrorBox(masked.error());
    m_grid->setReadOnly(EditFlag() == frame::EditFlagView);
}

// Runs on every field change of a line. RecalculateSaleChanceLine assigns other fields of the same
// line, which calls this handler again; the flag makes those inner calls return at once. Without
// it, one change of Quantity could set off recalculations without end.
void TfrmKHSaleChance::SaleChanceLineChanged(const QString &field)
{
    // The recalculation's own assignments change fields too.
    if (m_recalculating)
        return;
    m_recalculating = true;
    RecalculateSaleChanceLine(m_lines, field);
    m_recalculating = false;
}

void TfrmKHSaleChance::AddGoodsLine()
{
    if (EditFlag() == frame::EditFlagView)
        return;
    db::DataSet picked;
    const auto found = masterdata::LookupOrPick(masterdata::LookupKind::Goods, s("GoodsName"), {}, {}, picked, this);
    // There are three outcomes: an error is shown, a cancelled pick or one without a current row
    // ends quietly, and a picked goods goes on to the duplicate check.
    if (!found) {
        frame::ShowErrorBox(found.error());
        return;
    }
    if (!*found || picked.currentRow() < 0)
        return;
    const QString goodsNo = picked.text(s("GoodsNo"));
    // A goods may stand in an opportunity only once; picking it again shows the hint and leaves
    // the lines unchanged.
    if (HasGoodsLine(m_lines, goodsNo)) {
        frame::ShowHintBox(s("The goods has exist!"));
        return;
    }
    if (!m_lines.append())
        return;
    // The code and name are filled in by hand because they come from the join in LinesSql, which
    // an appended row has not been through. The goods' CostPrice becomes the line's CPrice, and
    // the quantity starts at 0 for the operator to enter.
    m_lines.setValue(s("GoodsNo"), goodsNo);
    m_lines.setValue(s("GoodsCode"), picked.value(s("GoodsCode")));
    m_lines.setValue(s("GoodsName"), picked.value(s("GoodsName")));
    m_lines.setValue(s("CPrice"), picked.value(s("CostPrice")));
    m_lines.setValue(s("Quantity"), 0);
    if (Status posted = m_lines.post(); !posted)
        frame::ShowErrorBox(posted.error());
}

void TfrmKHSaleChance::DeleteLine()
{
    // The line goes from the data set only; the database follows when the record is saved. Without
    // a current row nothing happens.
    if (EditFlag() != frame::EditFlagView && m_lines.currentRow() >= 0)
        m_lines.deleteCurrent();
}

void TfrmKHSaleChance::BeforeSave()
{
    // A line still being edited is posted first, so that its values count in the balance and in
    // the saved lines.
    if (m_lines.state() != db::DataSetState::Browse) {
        if (Status posted = m_lines.post(); !posted)
            frame::ShowErrorBox(posted.error());
    }
    // One line with a goods number is enough for the lines' balance to replace the record's
    // DiffAmount. When none has one, the amount typed into the quotation balance field stands.
    bool any = false;
    for (int row = 0; row < m_lines.rowCount() && !any; ++row)
        any = !m_lines.value(row, s("GoodsNo")).toString().isEmpty();
    if (any)
        dtsBaseInfo().setValue(s("DiffAmount"), SaleChanceDiffAmount(m_lines));
}

Status TfrmKHSaleChance::SaveInTransaction(db::Connection &connection, db::DataSet &record)
{
    // The lines are marked as unchanged only after they were written. After a failure they keep
    // their pending changes, so the operator can save again.
    const Status saved = SaveSaleChanceLines(connection, m_lines, KeyValue(), record.text(s("SaleChanceNo")));
    if (saved)
        m_lines.acceptChanges();
    return saved;
}

// The result is null for OperatorChange, so the caller must check it. The editor is also a Qt
// child of `owner`, so the returned pointer must be destroyed before `owner` is, or both would
// delete it.
std::unique_ptr<TfrmClientRecordEdit> CreateClientRecordEditor(ClientRecordKind kind, QWidget *owner)
{
    switch (kind) {
    case ClientRecordKind::Contact: return std::make_unique<TfrmContactEdit>(owner);
    case ClientRecordKind::ContactMan: return std::make_unique<TfrmContactManEdit>(owner);
    case ClientRecordKind::SaleChance: return std::make_unique<TfrmKHSaleChance>(owner);
    case ClientRecordKind::Server: return std::make_unique<TfrmKHServer>(owner);
    case ClientRecordKind::Interview: return std::make_unique<TfrmKHInterview>(owner);
    case ClientRecordKind::Compact: return std::make_unique<TfrmKHCompact>(owner);
    case ClientRecordKind::Stop: return std::make_unique<TfrmKHStop>(owner);
    case ClientRecordKind::OperatorChange: break;
    }
    return nullptr;
}

} // namespace tvx::crm
