/*
 * Runs the window of the assembly and split bills, where the goods in the header decides the
 * component lines. Choosing a goods refills the lines for a quantity of 1, changing the header
 * quantity rescales them, and posting a line recomputes the header totals. m_oldQuantity links
 * these steps: it must hold the quantity the lines currently stand for, as scaling works from the
 * old and the new value. The handlers that change the bill do nothing while the window is
 * Browsing. The two bills differ only by m_which, which selects kind, captions, checks and
 * postings.
 */
#include "backoffice/stock/forms/assembly/AssemblyBillWindow.h"

#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/bills/rules/colorsize/GoodsColorSizes.h"
#include "backoffice/masterdata/forms/goods/TfrmSelectGoods.h"
#include "backoffice/stock/rules/assembly/AssemblyPostings.h"
#include "backoffice/stock/rules/assembly/ComponentLines.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldHandlers.h"
#include "platform/db/Scale.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/DataSetRoutines.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace tvx::stock {

namespace {

const QString StoreNo = QStringLiteral("StoreNo");

} // namespace

// The button and the two boxes are created in the initialiser list because addHeaderEditor is
// handed them, while the goods name and quantity editors are what it returns. The signals are
// therefore connected last, once all of these exist.
AssemblyBillWindow::AssemblyBillWindow(AssemblyBill which, QWidget *parent)
    : TfrmRootOrderBill(parent), m_which(which), m_goodsButton(new QToolButton(this)), m_colors(new QComboBox(this)),
      m_sizes(new QComboBox(this))
{
    setBillKind(AssemblyBillKind(which));
    addHeaderPicker(QStringLiteral("Warehouse"), bills::HeaderReference::Store);
    m_goodsButton->setObjectName(QStringLiteral("suitbGoodsName"));
    m_goodsButton->setText(QStringLiteral("......."));
    m_goodsName = addHeaderEditor(AssembledGoodsCaption(which), QStringLiteral("GoodsName"), false, m_goodsButton);
    m_goodsName->setObjectName(QStringLiteral("suidbGoodsName"));
    m_colors->setObjectName(QStringLiteral("cmbColor"));
    m_sizes->setObjectName(QStringLiteral("cmbSize"));
    addHeaderEditor(QStringLiteral("Color"), QStringLiteral("ColorNo"), true, m_colors);
    addHeaderEditor(QStringLiteral("Size"), QStringLiteral("SizeNo"), true, m_sizes);
    m_quantity = addHeaderEditor(AssembledQuantityCaption(which), QStringLiteral("Quantity"));
    m_quantity->setObjectName(QStringLiteral("suidbQuantity"));
    addHeaderEditor(QStringLiteral("Price"), QStringLiteral("CKPrice"), true);
    addHeaderEditor(QStringLiteral("Amount"), QStringLiteral("CKAmount"), true);
    addHeaderPicker(QStringLiteral("Department"), bills::HeaderReference::Department);
    addHeaderPicker(QStringLiteral("Seller"), bills::HeaderReference::Handler);
    addHeaderEditor(QStringLiteral("Memo"), QStringLiteral("Memo"));
    addHeaderEditor(QStringLiteral("Auditor"), QStringLiteral("CheckMan"), true);
    addHeaderEditor(QStringLiteral("Audit Date"), QStringLiteral("CheckDate"), true);
    connect(m_goodsName, &QLineEdit::returnPressed, this, &AssemblyBillWindow::PickCombineGoods);
    connect(m_goodsButton, &QToolButton::clicked, this, [this] {
        if (intEdit() != Browsing)
            PickCombineGoods();
    });
    // editingFinished also comes when the editor merely loses focus, so MasterQuantityChanged
    // compares with the old quantity before it scales anything.
    connect(m_quantity, &QLineEdit::editingFinished, this, &AssemblyBillWindow::MasterQuantityChanged);
    // activated is sent for a user's choice only, not for setCurrentIndex, so LoadColorSizeLists
    // can preselect entries without writing to the header.
    connect(m_colors, &QComboBox::activated, this, [this] { colorSizeChosen(m_colors, QStringLiteral("ColorNo")); });
    connect(m_sizes, &QComboBox::activated, this, [this] { colorSizeChosen(m_sizes, QStringLiteral("SizeNo")); });
}

Status AssemblyBillWindow::ValidateBill(bills::BillDocument &bill) { return ValidateAssemblyBill(m_which, bill); }

bills::PostingHooks AssemblyBillWindow::Postings() const { return AssemblyPostings(m_which); }

void AssemblyBillWindow::BillOpened()
{
    TfrmRootOrderBill::BillOpened();
    const db::DataSet &header = bill().header;
    // The lines of an opened bill already match its header quantity, so that is where scaling
    // starts; without it the first edit would scale from the previous bill's quantity.
    m_oldQuantity = header.isEmpty() ? 0 : header.value(0, QStringLiteral("Quantity")).toDouble();
    LoadColorSizeLists();
}

// Wraps the lines' afterPost handler, once per window. A second call would wrap the wrapper and
// compute the totals twice for each posted line.
void AssemblyBillWindow::WireLineEvents()
{
    db::DataSet &lines = bill().lines;
    if (m_linesHooked)
        return;
    m_linesHooked = true;
    // The earlier handler is kept and runs first, so the totals are taken from the lines as it
    // leaves them.
    lines.afterPost = [this, previous = lines.afterPost](db::DataSet &rows) {
        if (previous)
            previous(rows);
        totalsChanged();
    };
}

// Finds the assembled goods by exact name or code, or through the picker, and passes the row to
// useGoods. A warehouse must be chosen first. If several goods match the typed text, no choice is
// offered and useGoods takes the first row.
void AssemblyBillWindow::PickCombineGoods()
{
    db::DataSet &header = bill().header;
    if (header.isEmpty() || intEdit() == Browsing)
        return;
    if (header.value(0, StoreNo).toString().isEmpty()) {
        frame::ShowHintBox(QStringLiteral("The Warehouse  can not be empty!"));
        return;
    }
    db::Connection &connection = bill().connection();
    const QString typed = m_goodsName->text().trimmed();
    // A null CombineFlag or StopFlag counts as 0, so goods with no combine flag are left out and
    // goods with no stop flag stay in.
    auto found = connection.query(QStringLiteral("SELECT * FROM JBGoods WHERE COALESCE(CombineFlag, 0) = 1 "
                                                 "AND COALESCE(StopFlag, 0) = 0 AND (GoodsName = :Text OR GoodsCode = :Text)"),
                                  {{QStringLiteral("Text"), typed}});
    if (!found) {
        frame::ShowErrorBox(found.error());
        return;
    }
    if (typed.isEmpty() || found->isEmpty()) {
        masterdata::TfrmSelectGoods picker(this);
        picker.setWhereSelect(QStringLiteral(" COALESCE(a.CombineFlag,0)=1 AND a.StopFlag=0"));
        QString picked;
        // The lambda writes to a local variable by reference; this holds because exec returns, and
        // the picker is destroyed, before that variable goes out of scope.
        connect(&picker, &masterdata::TfrmSelectGoods::GoodsSelected, this,
                [&picked](qint64 goodsNo, int) { picked = QString::number(goodsNo); });
        picker.exec();
        // The picker reports just a number, so the goods is read again to give useGoods the same
        // full row as the typed search.
        found = connection.query(QStringLiteral("SELECT * FROM JBGoods WHERE GoodsNo = :GoodsNo"), {{"GoodsNo", picked}});
        if (!found) {
            frame::ShowErrorBox(found.error());
            return;
        }
    }
    useGoods(*found);
}

// Puts the goods into the header and rebuilds what depends on it: lines, totals, colour and size.
// The components are read before anything is changed, so a failed read leaves the bill as it was.
void AssemblyBillWindow::useGoods(const db::DataSet &goods)
{
    db::DataSet &header = bill().header;
    db::DataSet &lines = bill().lines;
    const QString goodsNo = goods.isEmpty() ? QString() : goods.value(0, QStringLiteral("GoodsNo")).toString();
    Result<db::DataSet> components = db::DataSet();
    if (!goodsNo.isEmpty()) {
        components = ReadComponents(bill().connection(), goodsNo);
        if (!components) {
            frame::ShowErrorBox(components.error());
            return;
        }
    }
    // setValue below names no row and works on the current one, so the header is moved to its
    // first row.
    header.first();
    for (const QString &field : {QStringLiteral("GoodsNo"), QStringLiteral("GoodsCode"), QStringLiteral("GoodsName"),
                                 QStringLiteral("BaseUnit"), QStringLiteral("Model")})
        header.setValue(field, goods.isEmpty() ? QVariant() : goods.value(0, field));
    header.setValue(QStringLiteral("CKPrice"), goods.isEmpty() ? QVariant() : goods.value(0, QStringLiteral("CostPrice")));
    // The quantity starts again at 1, whatever it was for the goods chosen before.
    header.setValue(QStringLiteral("Quantity"), 1);
    if (Status st = header.post(); !st)
        return frame::ShowErrorBox(st.error());
    if (!goodsNo.isEmpty()) {
        // The handlers of these three fields stay detached while guard lives, that is to the end
        // of this block, so filling the lines does not set off the reactions meant for a user's
        // typing.
        const auto guard = lineEntry().arithmetic()->handlers().detach(
            {QStringLiteral("GoodsCode"), QStringLiteral("GoodsName"), QStringLiteral("Unit")});
        if (Status st = FillComponentLines(lines, bill().colorSizes, *components); !st)
            return frame::ShowErrorBox(st.error());
        // Matches the quantity just posted: if the user then enters 3, the components are scaled
        // from 1 to 3.
        m_oldQuantity = 1;
    } else {
        // Without a goods there are no components to fill in, so the existing lines are scaled
        // from their old quantity to the 1 now in the header.
        MasterQuantityChanged();
    }
    if (Status st = frame::PadDataSetRows(lines, ShownLineRows); !st)
        frame::ShowErrorBox(st.error());
    totalsChanged();
    LoadColorSizeLists();
    // Runs after the lists are loaded and takes the first colour and size, replacing what the
    // header kept from the previous goods. colorSizeChosen is called directly because
    // setCurrentIndex does not send activated.
    for (auto [box, field] : {std::pair{m_colors, QStringLiteral("ColorNo")}, std::pair{m_sizes, QStringLiteral("SizeNo")}})
        if (box->count() > 0) {
            box->setCurrentIndex(0);
            colorSizeChosen(box, field);
        }
    showHeader();
}

// Scales the components from m_oldQuantity to the header quantity, for example from 2 to 5. Values
// equal at the quantity scale count as no change, which keeps rounding noise from touching the
// lines. Zero brings up a hint but does not stop the scaling.
void AssemblyBillWindow::MasterQuantityChanged()
{
    db::DataSet &header = bill().header;
    if (header.isEmpty() || intEdit() == Browsing)
        return;
    const double quantity = header.value(0, QStringLiteral("Quantity")).toDouble();
    if (db::equalAtScale(quantity, m_oldQuantity, db::QuantityScale))
        return;
    if (db::equalAtScale(quantity, 0, db::QuantityScale))
        frame::ShowHintBox(ZeroQuantityText(m_which));
    if (Status st = ScaleComponents(bill().lines, bill().colorSizes, m_oldQuantity, quantity); !st)
        frame::ShowErrorBox(st.error());
    m_oldQuantity = quantity;
    totalsChanged();
}

// Fills both boxes with the colours and sizes of the header's goods, showing the name and keeping
// the number as item data, which colorSizeChosen later writes to the header.
void AssemblyBillWindow::LoadColorSizeLists()
{
    const db::DataSet &header = bill().header;
    const QString goodsNo = header.isEmpty() ? QString() : header.value(0, QStringLiteral("GoodsNo")).toString();
    if (goodsNo.isEmpty())
        return;
    const auto groups = bills::ReadGoodsColorSizes(bill().connection(), goodsNo);
    if (!groups)
        return frame::ShowErrorBox(groups.error());
    for (auto [box, columns] : {std::pair{m_colors, &groups->colors}, std::pair{m_sizes, &groups->sizes}}) {
        box->clear();
        for (const masterdata::MatrixColumn &column : *columns)
            box->addItem(column.name, column.no);
    }
    // findData gives -1 when the header's value is not in the list; the box then shows no choice.
    for (auto [box, field] : {std::pair{m_colors, QStringLiteral("ColorNo")}, std::pair{m_sizes, QStringLiteral("SizeNo")}})
        box->setCurrentIndex(box->findData(header.value(0, field)));
}

// Posts the chosen number to the header field. An index below 0 means nothing is selected and is
// ignored.
void AssemblyBillWindow::colorSizeChosen(QComboBox *box, const QString &field)
{
    db::DataSet &header = bill().header;
    if (header.isEmpty() || intEdit() == Browsing || box->currentIndex() < 0)
        return;
    header.first();
    header.setValue(field, box->currentData());
    if (Status st = header.post(); !st)
        return frame::ShowErrorBox(st.error());
    showHeader();
}

// Recomputes the header totals from the lines. While Browsing it returns at once, so lines posted
// then do not alter the header of a bill that is only being viewed.
void AssemblyBillWindow::totalsChanged()
{
    if (intEdit() == Browsing)
        return;
    if (Status st = AssemblyHeaderTotals(bill().header, bill().lines); !st)
        return frame::ShowErrorBox(st.error());
    showHeader();
}

} // namespace tvx::stock
