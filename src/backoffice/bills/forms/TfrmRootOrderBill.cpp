/*
 * Adds the line work to the bill window: serial numbers, padding rows, goods search, pickers and
 * the row order of printed reports. The work is shared out among helper objects that hold a
 * reference to the window and reach the document through it. Each time the base opens or refreshes
 * a bill it calls BillOpened, which numbers and pads the lines first, then lets the helpers
 * follow, and ends with WireLineEvents for the concrete bill. Header pickers report through one
 * signal, headerPickerRequested, whether a button was clicked or a key was typed.
 */
#include "backoffice/bills/forms/TfrmRootOrderBill.h"

#include "backoffice/bills/forms/barcodes/BarcodeLineEntry.h"
#include "backoffice/bills/forms/colorsize/ColorSizeLineEntry.h"
#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/bills/forms/pickers/CollateMoney.h"
#include "backoffice/bills/forms/pickers/HeaderPickers.h"
#include "backoffice/bills/forms/pickers/LinePickers.h"
#include "backoffice/bills/rules/LineSort.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "platform/report/Expression.h"
#include "platform/report/ExpressionScope.h"
#include "platform/report/ReportTemplate.h"
#include "shared/routines/DataSetRoutines.h"
#include "shared/routines/MessageBoxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace tvx::frame {

namespace {

// Carries a HeaderPicker number on a control; setPickerTag writes it, and wireHeaderPickers and
// eventFilter read it. A control without the property reads as 0.
const char *const TagProperty = "Tag";
const QString SerialNoField = QStringLiteral("SerialNo");
const QString GoodsCodeField = QStringLiteral("GoodsCode");
const QString GoodsNameField = QStringLiteral("GoodsName");

// Where a template variable's expression is evaluated for the window rather than for a
// printed band: it names no fields, variables or functions.
class TemplateConstantScope : public report::ExpressionScope {
public:
    Result<QVariant> name(const QString &name) override { return refuse(name); }
    Result<QVariant> field(const QString &, const QString &field) override { return refuse(field); }
    Result<QVariant> aggregate(report::AggregateKind, const report::Expression &) override { return refuse(QStringLiteral("total")); }
    const report::ReportFunction *function(const QString &) const override { return nullptr; }

private:
    // Puts the refused name into the message, so the operator can see which part of the template's
    // expression does not work here.
    static Result<QVariant> refuse(const QString &what)
    {
        return Result<QVariant>::failure(QStringLiteral("The sort of the lines can not use %1.").arg(what));
    }
};

// Parses and evaluates an expression that must stand on its own. One that reads a field or a total
// fails with the message from refuse, and a syntax error comes back with the parser's own text.
Result<QString> constantText(const QString &expression)
{
    auto parsed = report::Expression::parse(expression);
    if (!parsed)
        return Result<QString>::failure(parsed.error());
    TemplateConstantScope scope;
    auto value = parsed->evaluate(scope);
    if (!value)
        return Result<QString>::failure(value.error());
    return value->toString();
}

} // namespace

// A new header picker has to be listed here too, or wireHeaderPickers passes over its controls.
bool TfrmRootOrderBill::IsHeaderPicker(int tag)
{
    switch (tag) {
    case SupplierPicker:
    case ClientPicker:
    case StorePicker:
    case SettleAccountPicker:
    case DepartmentPicker:
    case CountermanPicker:
    case OutStorePicker:
    case InStorePicker:
    case EmployeePicker:
        return true;
    default:
        return false;
    }
}

void TfrmRootOrderBill::setPickerTag(QWidget *control, HeaderPicker picker) { control->setProperty(TagProperty, int(picker)); }

TfrmRootOrderBill::TfrmRootOrderBill(QWidget *parent)
    : TfrmRootOrder(parent), m_colorSizes(new bills::ColorSizeLineEntry(*this)),
      m_searchGoods(new QAction(QStringLiteral("Search Goods"), this)), m_lineEntry(new bills::LineEntry(*this)),
      m_headerPickers(new bills::HeaderPickers(*this)), m_linePickers(new bills::LinePickers(*this)),
      m_barcodes(new bills::BarcodeLineEntry(*this))
{
    m_searchGoods->setObjectName(QStringLiteral("NQGoods"));
    m_searchGoods->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    // The shortcut works only while the focus is in the grid or one of its children, so Ctrl+F
    // stays free elsewhere in the window.
    m_searchGoods->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_searchGoods->setVisible(false);
    connect(m_searchGoods, &QAction::triggered, this, [this] { SearchGoods(); });
    dbgDetail()->addAction(m_searchGoods);
    connect(dbgDetail(), &grid::DataGrid::rowDoubleClicked, this, [this] { lineDoubleClicked(); });
    // A line left for another control is posted, so that its values count from then on.
    dbgDetail()->view()->installEventFilter(this);
}

// The line helpers hold hooks on the bill's data sets; they go while the bill still exists,
// not with the window's other children after the base has freed it.
TfrmRootOrderBill::~TfrmRootOrderBill()
{
    // Goes in the reverse order of the constructor's list.
    delete m_barcodes;
    delete m_linePickers;
    delete m_headerPickers;
    delete m_lineEntry;
    delete m_colorSizes;
}

void TfrmRootOrderBill::IniForm()
{
    // The base opens the first bill here, so BillOpened has already run when the pickers are
    // attached below.
    TfrmRootOrder::IniForm();
    // A second wiring would connect each button twice and request its picker twice per click.
    // Without the right to view, nothing is wired.
    if (OpNoViewRight() || m_pickersWired)
        return;
    m_pickersWired = true;
    wireHeaderPickers();
    m_linePickers->attach();
}

QLineEdit *TfrmRootOrderBill::addHeaderPicker(const QString &caption, bills::HeaderReference reference)
{
    return m_headerPickers->add(caption, reference);
}

void TfrmRootOrderBill::PickClient() { m_headerPickers->pick(bills::HeaderReference::Client); }

void TfrmRootOrderBill::bindCollateMoney(QCheckBox &box) { m_collateMoney = new bills::CollateMoney(*this, box); }

// Finds the controls that exist at the first IniForm; one created later is not wired. Buttons are
// connected directly, while editors get the event filter, because they ask for the picker on a
// key.
void TfrmRootOrderBill::wireHeaderPickers()
{
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        const int tag = button->property(TagProperty).toInt();
        if (IsHeaderPicker(tag))
            connect(button, &QAbstractButton::clicked, this,
                    [this, tag, button] { emit headerPickerRequested(tag, button, QString()); });
    }
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (IsHeaderPicker(edit->property(TagProperty).toInt()))
            edit->installEventFilter(this);
    }
}

bool TfrmRootOrderBill::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgDetail()->view() && event->type() == QEvent::FocusOut) {
        db::DataSet &lines = bill().lines;
        // A line in Browse state has no pending change, so there is nothing to post.
        if (lines.state() != db::DataSetState::Browse) {
            if (Status st = lines.post(); !st)
                ShowErrorBox(st.error());
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Keys that produce no text, such as the arrows or Shift, do not open a picker. The event
        // still goes on to the base filter.
        if (edit && !typed.isEmpty())
            emit headerPickerRequested(edit->property(TagProperty).toInt(), edit, typed);
    }
    return TfrmRootOrder::eventFilter(watched, event);
}

// Returns 0 when the grid is read-only, 1 when adding and 2 otherwise. The grid is asked first, so
// a browsing window gives 0, not 2.
int TfrmRootOrderBill::GetEditState() const
{
    if (dbgDetail()->isReadOnly())
        return 0;
    return intEdit() == Adding ? 1 : 2;
}

void TfrmRootOrderBill::BillOpened()
{
    db::DataSet &lines = bill().lines;
    // The hook stays on the data set between openings, so it is set only if none is there yet.
    if (!lines.afterInsert) {
        lines.afterInsert = [this](db::DataSet &rows) { rows.setValue(SerialNoField, ++m_lastSerial); };
    }
    // Counts on from the highest number in use, not from the row count: lines numbered 1, 2 and 5
    // give the next inserted row 6. It comes before the padding, so that rows inserted there do
    // not start from the last bill's number.
    m_lastSerial = int(GetMaxInDataSet(lines, SerialNoField));
    if (Status st = PadDataSetRows(lines, ShownLineRows); !st)
        ShowErrorBox(st.error());
    m_colorSizes->BillOpened();
    m_lineEntry->linesOpened();
    m_barcodes->BillOpened();
    m_searchGoods->setVisible(lines.hasField(GoodsCodeField));
    const db::DataSet &header = bill().header;
    // The box exists only in windows that called bindCollateMoney; it is ticked for a stored value
    // of 1 and cleared when there is no bill.
    if (m_collateMoney && header.hasField(QStringLiteral("CollateType")))
        m_collateMoney->showStored(!header.isEmpty() && header.value(0, QStringLiteral("CollateType")).toInt() == 1);
    // Comes last, when the helpers have seen the new lines, and at each opening, so an override
    // must bear being called again.
    WireLineEvents();
}

void TfrmRootOrderBill::WireLineEvents() {}

void TfrmRootOrderBill::SearchGoods()
{
    const db::DataSet &lines = bill().lines;
    if (!lines.hasField(GoodsCodeField) || !lines.hasField(GoodsNameField))
        return;
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("SearchGoodsInput"));
    ask.setWindowTitle(QStringLiteral("Search Goods"));
    ask.setLabelText(QStringLiteral("Please input goods code or name"));
    if (ask.exec() == QDialog::Accepted && !ask.textValue().isEmpty())
        GoToGoodsLine(ask.textValue());
}

// Tries all rows by code before any by name, so a code found in row 7 wins over an equal name in
// row 2. The whole text has to match, case included; without a match the current row stays.
bool TfrmRootOrderBill::GoToGoodsLine(const QString &codeOrName)
{
    db::DataSet &lines = bill().lines;
    for (const QString &field : {GoodsCodeField, GoodsNameField}) {
        for (int row = 0; row < lines.rowCount(); ++row) {
            if (lines.value(row, field).toString() == codeOrName)
                return lines.setCurrentRow(row);
        }
    }
    return false;
}

// Also false for a field that has no column in the grid or whose column is hidden.
bool TfrmRootOrderBill::columnWritable(const QString &field) const
{
    if (dbgDetail()->isReadOnly())
        return false;
    for (const grid::GridColumn &column : dbgDetail()->columns()) {
        if (column.field.compare(field, Qt::CaseInsensitive) == 0)
            return column.visible && !column.readOnly;
    }
    return false;
}

void TfrmRootOrderBill::lineDoubleClicked()
{
    const grid::DataSetModel *model = dbgDetail()->model();
    // The view's column is translated by the model, since its position need not be the field's; a
    // negative index means there is no field behind it.
    const int fieldIndex = model->fieldIndex(dbgDetail()->view()->currentIndex().column());
    db::DataSet &lines = bill().lines;
    if (fieldIndex < 0 || lines.currentRow() < 0)
        return;
    const QString field = lines.field(fieldIndex).name;
    // Emptying a picker column makes its change handler open the picker.
    const auto reopen = [&lines](const QString &column) {
        if (lines.setValue(column, QVariant()))
            return;
        ShowErrorBox(QStringLiteral("The line can not be changed now."));
    };
    for (const char *column : {"GoodsCode", "Unit", "ExpenseName", "OutRePayName", "InRePayName"}) {
        if (field.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) {
            if (columnWritable(field))
                reopen(field);
            return;
        }
    }
    if (field.compare(QLatin1String("StoreName"), Qt::CaseInsensitive) == 0) {
        // The store column follows the goods column: its picker opens when GoodsCode can be
        // written, even if StoreName itself is read-only.
        if (columnWritable(GoodsCodeField))
            reopen(field);
        return;
    }
}

// Sorts the lines for the report in steps: the template variable gives an expression, the
// expression a text, and the text the sort keys. An empty variable or a text without keys leaves
// the order alone.
void TfrmRootOrderBill::ReportDataOpened(const report::ReportTemplate &report)
{
    const QString expression = report.variable(QStringLiteral("StortStr"));
    if (expression.isEmpty())
        return;
    auto text = constantText(expression);
    if (!text) {
        ShowErrorBox(text.error());
        return;
    }
    const auto keys = bills::LineSortKeys(*text);
    if (!keys.isEmpty() && !bill().lines.sort(keys))
        ShowErrorBox(QStringLiteral("The lines can not be sorted by %1.").arg(*text));
}

// Returns the lines to SerialNo order, even if the template had not sorted them.
void TfrmRootOrderBill::ReportDataClosed()
{
    db::DataSet &lines = bill().lines;
    if (lines.hasField(SerialNoField) && !lines.sort({{SerialNoField}}))
        ShowErrorBox(QStringLiteral("The lines can not be sorted by SerialNo."));
}

} // namespace tvx::frame
