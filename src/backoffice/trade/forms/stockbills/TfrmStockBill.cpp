/*
 * Builds and drives the window that the purchase and sales stock bills share; the side given to
 * the constructor chooses captions, pickers and rules. The code here carries the bill type between
 * the box and the header: opening a stored bill sets the box, a new bill takes its type from the
 * box, and validation writes the box back before the rules are checked. Importing needs a bill
 * being added and a type, since the type decides which kind of order is offered. Subclasses join
 * in through the opening and import hooks.
 */
#include "backoffice/trade/forms/stockbills/TfrmStockBill.h"

#include "backoffice/bills/forms/pick/TfrmSelectBOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectCKJHOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectCKXSOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectReBOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectReSOrder.h"
#include "backoffice/bills/forms/pick/TfrmSelectSOrder.h"
#include "backoffice/trade/rules/stockbills/OrderLineImport.h"
#include "backoffice/trade/rules/stockbills/StockBillPostings.h"
#include "backoffice/trade/rules/stockbills/StockBills.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace tvx::trade {

using posting::TradeSide;

namespace {

bool purchase(TradeSide side) { return side == TradeSide::Purchase; }

} // namespace

TfrmStockBill::TfrmStockBill(TradeSide side, QWidget *parent)
    : TfrmRootOrderBill(parent), m_side(side), m_type(new QComboBox(this)), m_collate(new QCheckBox(this)),
      m_import(new QToolButton(this))
{
    const bool buy = purchase(side);
    setBillKind(StockBillKind(side));
    m_type->setObjectName(QStringLiteral("suiCmbInStoreType"));
    m_type->addItems(StockBillTypeItems(side));
    // The box starts disabled; the connection at the end of the constructor then makes it follow
    // the save action.
    m_type->setEnabled(false);
    addHeaderRow(StockBillTypeCaption(side), m_type);
    addHeaderPicker(buy ? QStringLiteral("Supplier") : QStringLiteral("Client"),
                    buy ? bills::HeaderReference::Supplier : bills::HeaderReference::Client);
    addHeaderPicker(QStringLiteral("Warehouse"), bills::HeaderReference::Store);
    m_import->setObjectName(QStringLiteral("bt"));
    m_import->setText(QStringLiteral("......."));
    m_import->setFocusPolicy(Qt::NoFocus);
    connect(m_import, &QToolButton::clicked, this, [this] { ImportFromOrder(); });
    addHeaderEditor(QStringLiteral("Order Bill No."), QStringLiteral("BillOrderNo"), true, m_import);
    addHeaderPicker(QStringLiteral("Department"), bills::HeaderReference::Department);
    addHeaderPicker(QStringLiteral("Seller"), bills::HeaderReference::Handler);
    addHeaderEditor(QStringLiteral("Memo"), QStringLiteral("Memo"));
    m_collate->setObjectName(QStringLiteral("chkCollateMoney"));
    m_collate->setText(buy ? QStringLiteral("Paid") : QStringLiteral("Gathering"));
    addHeaderRow(QString(), m_collate);
    bindCollateMoney(*m_collate);
    addHeaderPicker(buy ? QStringLiteral("Payment account") : QStringLiteral("Gathering account"),
                    bills::HeaderReference::Account);
    // Settled at once means settled in full: the amount follows the bill's total.
    addHeaderEditor(buy ? QStringLiteral("Payment amount") : QStringLiteral("Pay ment"), QStringLiteral("PatchAmount"),
                    true);
    addHeaderEditor(QStringLiteral("Total payment"), QStringLiteral("PayAmount"), true);
    addHeaderEditor(QStringLiteral("Auditor"), QStringLiteral("CheckMan"), true);
    addHeaderEditor(QStringLiteral("Audit Date"), QStringLiteral("CheckDate"), true);
    // The type is chosen while a bill is written, and only then.
    connect(tvxAction().bSave, &QAction::enabledChanged, m_type, &QComboBox::setEnabled);
}

TfrmStockBill::~TfrmStockBill() = default;

// Writes the chosen type into the header first, because the rules are checked against the bill and
// not against the box. A failed write ends the validation before any rule is looked at.
Status TfrmStockBill::ValidateBill(bills::BillDocument &bill)
{
    db::DataSet &header = bill.header;
    // Zero means that the text names no type for this side; the header then keeps the type it has
    // and the check goes on with that.
    if (const int type = StockBillTypeOfText(m_side, m_type->currentText()); type != 0) {
        header.first();
        header.setValue(QStringLiteral("InOutTypeNo"), type);
        if (Status st = header.post(); !st)
            return st;
    }
    const Status checked = CheckStockBill(m_side, bill);
    if (!checked) {
        // The error box tells why; the focus goes where the operator fixes it.
        const QString field = StockBillFailedField(m_side, bill);
        // The type has its own combo box, while other fields are looked up by name as line edits:
        // a failure in StoreNo would look for "dbStoreNo". If no such editor exists, the focus
        // stays where it is.
        QWidget *fix = field == QLatin1String("InOutTypeNo") ? static_cast<QWidget *>(m_type)
                                                             : findChild<QLineEdit *>(QStringLiteral("db") + field);
        if (fix)
            fix->setFocus();
    }
    return checked;
}

bills::PostingHooks TfrmStockBill::Postings() const
{
    return StockBillPostings(m_side, dbOrderNo()->text());
}

// Runs after the base window has opened the bill and brings box and header into step. A new bill
// takes its type from the box, a stored bill sets the box, and a bill without a header row is left
// alone.
void TfrmStockBill::BillOpened()
{
    TfrmRootOrderBill::BillOpened();
    db::DataSet &header = bill().header;
    if (header.isEmpty())
        return;
    if (!bill().isStored()) {
        // A new bill keeps the type the box showed before.
        if (m_type->currentIndex() < 0)
            m_type->setCurrentIndex(0);
        header.first();
        // Stored types count from 1 and the box from 0, so the first entry is written as 1 and the
        // second as 2.
        header.setValue(QStringLiteral("InOutTypeNo"), m_type->currentIndex() + 1);
        if (Status st = header.post(); !st)
            frame::ShowErrorBox(st.error());
        return;
    }
    if (const QVariant type = header.value(0, QStringLiteral("InOutTypeNo")); !type.isNull()) {
        const int index = type.toInt() - 1;
        // Only the stored types 1 and 2 have an entry in the box. A stored 3 would give index 2,
        // so the box is cleared with -1 instead of showing a wrong type.
        m_type->setCurrentIndex(index == 0 || index == 1 ? index : -1);
    }
}

// Side and type together choose one of four pickers: the normal type leads to orders, any other
// type to return orders. The caller rules out type 0 beforehand, as it would count as a return
// here.
std::unique_ptr<bills::TfrmRootSelectOrder> TfrmStockBill::sourceOrderPicker(int type)
{
    const bool normal = type == int(StockBillType::Normal);
    if (purchase(m_side))
        return normal ? std::unique_ptr<bills::TfrmRootSelectOrder>(new bills::TfrmSelectBOrder(this))
                      : std::unique_ptr<bills::TfrmRootSelectOrder>(new bills::TfrmSelectReBOrder(this));
    return normal ? std::unique_ptr<bills::TfrmRootSelectOrder>(new bills::TfrmSelectSOrder(this))
                  : std::unique_ptr<bills::TfrmRootSelectOrder>(new bills::TfrmSelectReSOrder(this));
}

void TfrmStockBill::ImportFromOrder()
{
    if (intEdit() != Adding) {
        frame::ShowErrorBox(QStringLiteral("The bill is not in editor state! You can't choose order!"));
        return;
    }
    if (m_type->currentText().isEmpty()) {
        frame::ShowErrorBox(StockBillTypeMissingText(m_side));
        m_type->setFocus();
        return;
    }
    const int type = StockBillTypeOfText(m_side, m_type->currentText());
    // The box has a text here, but one that names no type, so there is no kind of order to offer.
    if (type == 0)
        return;
    const db::DataSet &header = bill().header;
    auto picker = sourceOrderPicker(type);
    // The list is narrowed by the party and warehouse that the header holds at this moment.
    picker->setWhereStr(ImportOrderCondition(m_side, header.value(0, posting::tradeTables(m_side).partyKey).toString(),
                                             header.value(0, QStringLiteral("StoreNo")).toString()));
    picker->exec();
    const QString orderNo = picker->OrderNo();
    // The chosen number has been copied out, so the dialog can be destroyed before the import
    // starts.
    picker.reset();
    if (orderNo.isEmpty())
        return;
    const ImportSource source = type == int(StockBillType::Normal) ? ImportSource::Order : ImportSource::ReturnOrder;
    if (Status st = ImportOrderLines(bill(), m_side, source, orderNo); !st)
        frame::ShowErrorBox(st.error());
    // This part is also reached after a failed import, so the header display and the hook must
    // cope with a bill whose import did not finish.
    showHeader();
    LinesImported();
}

// Offers the bills of this window's own side and opens the chosen one. An empty number means that
// nothing was chosen, and the present bill stays open.
void TfrmStockBill::QueryBills()
{
    std::unique_ptr<bills::TfrmRootSelectOrder> picker;
    if (purchase(m_side))
        picker.reset(new bills::TfrmSelectCKJHOrder(this));
    else
        picker.reset(new bills::TfrmSelectCKXSOrder(this));
    picker->exec();
    const QString orderNo = picker->OrderNo();
    picker.reset();
    if (!orderNo.isEmpty())
        OpenBill(orderNo);
}

} // namespace tvx::trade
