/*
 * Gives query windows a common frame that turns filter boxes into a condition and shows, exports
 * and prints the rows found. A subclass adds its boxes, which are remembered in m_boxes with the
 * filter each one feeds. Its Search can then call SearchCondition, which reads the boxes through
 * FilterCondition and updates the explanation line, and pass the rows it fetched to ShowRows.
 * Export and PrintGrid work from the grid as it stands, so they give the last result shown and do
 * not search again.
 */
#include "backoffice/masterdata/forms/goodsquery/TfrmGoodsQuery.h"

#include "backoffice/frame/forms/data/GridExport.h"
#include "backoffice/frame/forms/types/PickTypeNode.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/RowWriting.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tvx::masterdata {

TfrmGoodsQuery::TfrmGoodsQuery(QWidget *parent)
    : TfrmRootMDI(parent), m_toolbar(new QToolBar(this)), m_filterRow(new QWidget(this)),
      m_filterLayout(new QHBoxLayout(m_filterRow)), m_explain(new QLabel(this)), m_grid(new grid::DataGrid(this)),
      m_body(new QHBoxLayout)
{
    m_toolbar->setObjectName(QStringLiteral("suitbHead"));
    m_filterRow->setObjectName(QStringLiteral("pnlQuery"));
    m_filterLayout->setContentsMargins(2, 2, 2, 2);
    m_explain->setObjectName(QStringLiteral("lblExplain"));
    m_grid->setObjectName(QStringLiteral("dbgReport"));
    m_grid->setReadOnly(true);
    m_grid->setDataSet(&m_data);

    const frame::TvxActions &a = tvxAction();
    // Gives an action of this window its caption, handler and toolbar button. The handlers are
    // lambdas, so Search is looked up when the action fires and reaches the subclass, although it
    // is pure virtual here.
    const auto put = [this](QAction *action, const QString &caption, auto run) {
        action->setText(caption);
        connect(action, &QAction::triggered, this, run);
        m_toolbar->addAction(action);
    };
    put(a.bQuery, QStringLiteral("Search"), [this] { Search(); });
    put(a.bPrint, QStringLiteral("Print"), [this] { PrintGrid(); });
    put(a.bExcel, QStringLiteral("Export"), [this] { Export(); });
    put(a.bQuit, QStringLiteral("Exit"), [this] { close(); });

    m_body->addWidget(m_grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_filterRow);
    layout->addWidget(m_explain);
    layout->addLayout(m_body, 1);
    // This stretch stays the last item of the row and pushes the boxes to the left. Later widgets
    // go in at count() - 1, just before it: in an empty row count() is 1, so the first label gets
    // index 0 and its box index 1.
    m_filterLayout->addStretch(1);
    resize(960, 560);
}

// The grid is a child widget and is deleted by the QWidget destructor, after the member m_data is
// gone. Detaching it here keeps it from holding a data set that no longer exists.
TfrmGoodsQuery::~TfrmGoodsQuery() { m_grid->setDataSet(nullptr); }

// Null while there is no connection, so callers test the result; the connection belongs to the
// data module.
db::Connection *TfrmGoodsQuery::connection() const
{
    return frame::DMFM().hasConnection() ? &frame::DMFM().PADOConnetion1() : nullptr;
}

QLineEdit *TfrmGoodsQuery::addFilterBox(const char *objectName, const QString &label, const QuickFilter &filter)
{
    auto *box = new QLineEdit(m_filterRow);
    box->setObjectName(QLatin1String(objectName));
    box->setMaximumWidth(130);
    m_filterLayout->insertWidget(m_filterLayout->count() - 1, new QLabel(label, m_filterRow));
    m_filterLayout->insertWidget(m_filterLayout->count() - 1, box);
    // A box without a field stays out of m_boxes, so FilterCondition passes over it.
    if (!filter.field.isEmpty())
        m_boxes.append({box, filter});
    return box;
}

QDateEdit *TfrmGoodsQuery::addDateBox(const char *objectName, const QString &label, const QuickFilter &filter)
{
    // Starts at today, so a date box with a field gives the search a date from the start, unlike a
    // text box, which starts empty.
    auto *box = new QDateEdit(QDate::currentDate(), m_filterRow);
    box->setObjectName(QLatin1String(objectName));
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setCalendarPopup(true);
    m_filterLayout->insertWidget(m_filterLayout->count() - 1, new QLabel(label, m_filterRow));
    m_filterLayout->insertWidget(m_filterLayout->count() - 1, box);
    if (!filter.field.isEmpty())
        m_boxes.append({box, filter});
    return box;
}

// The box shows the type's name while the search uses its AutoCode, kept in m_typeAutoCode. It is
// read-only because typed text would no longer match that code. There is one m_typeBox and one
// code, so a window can have one such box.
QLineEdit *TfrmGoodsQuery::addGoodsTypeBox(const char *objectName, const QString &label, const QString &field)
{
    m_typeBox = addFilterBox(objectName, label, {field, label, FilterTest::TypePrefix, {}, {}});
    m_typeBox->setReadOnly(true);
    auto *pick = new QToolButton(m_filterRow);
    pick->setObjectName(QLatin1String(objectName) + QStringLiteral("Button"));
    pick->setText(QStringLiteral("......."));
    connect(pick, &QToolButton::clicked, this, [this] {
        const frame::PickedType type = frame::PickTypeNode(QStringLiteral("TfrmGoodsType"), this);
        // Cleared first, so a cancelled pick, a missing connection or a failed lookup leaves no
        // code. The name is then blanked as well, and the box does not show a type that the search
        // would ignore.
        m_typeAutoCode.clear();
        if (!type.no.isEmpty() && connection())
            m_typeAutoCode = frame::LookupFieldValue(*connection(), QStringLiteral("JBGoodsType"), QStringLiteral("GoodsTypeNo"),
                                                     QStringLiteral("AutoCode"), type.no)
                                 .valueOr({});
        m_typeBox->setText(m_typeAutoCode.isEmpty() ? QString() : type.name);
    });
    addFilterWidget(pick);
    return m_typeBox;
}

void TfrmGoodsQuery::addFilterWidget(QWidget *widget)
{
    widget->setParent(m_filterRow);
    m_filterLayout->insertWidget(m_filterLayout->count() - 1, widget);
}

void TfrmGoodsQuery::addSidePanel(QWidget *panel)
{
    // Added without a stretch factor, while the grid has 1, so the grid takes the spare width.
    m_body->addWidget(panel);
}

std::optional<frame::ConditionWhere> TfrmGoodsQuery::FilterCondition()
{
    db::Connection *db = connection();
    if (!db)
        return std::nullopt;
    QList<QuickFilter> filters;
    for (const Box &box : std::as_const(m_boxes)) {
        QuickFilter f = box.filter;
        // Has to be tested before the QLineEdit case: the type box is a line edit too and would
        // give its name as the value. For a type named Shoes with code 0102, value becomes 0102
        // and shown becomes Shoes.
        if (box.widget == m_typeBox) {
            f.value = m_typeAutoCode;
            f.shown = m_typeBox->text();
        } else if (auto *date = qobject_cast<QDateEdit *>(box.widget))
            f.value = date->date().toString(QStringLiteral("yyyy-MM-dd"));
        else if (auto *text = qobject_cast<QLineEdit *>(box.widget))
            f.value = text->text();
        filters.append(f);
    }
    auto where = QuickFilterWhere(*db, filters);
    if (!where) {
        frame::ShowErrorBox(where.error());
        return std::nullopt;
    }
    return *where;
}

std::optional<frame::SqlCondition> TfrmGoodsQuery::SearchCondition()
{
    const std::optional<frame::ConditionWhere> where = FilterCondition();
    if (!where)
        return std::nullopt;
    auto condition = frame::JoinConditions({where->where});
    if (!condition) {
        frame::ShowErrorBox(condition.error());
        return std::nullopt;
    }
    // Changed only after both steps have worked, so a search that stops on an error leaves the
    // previous explanation in place.
    m_explain->setText(where->explain);
    return *condition;
}

void TfrmGoodsQuery::ClearDrillDown()
{
    // The drill-down values sit in the login context that all windows share, so they outlast this
    // window unless they are cleared.
    frame::LoginContext &login = frame::context();
    login.DrillDownWhere = {};
    login.DrillDownExplain.clear();
}

void TfrmGoodsQuery::ShowRows(db::DataSet rows, const QStringList &hidden, int frozen, const QString &totalTitleField)
{
    // The grid stays bound to m_data itself; only the contents are replaced, and columns and
    // footers are then rebuilt from the new fields.
    m_data = std::move(rows);
    QList<grid::GridColumn> columns;
    for (int f = 0; f < m_data.fieldCount(); ++f) {
        const db::FieldInfo &field = m_data.field(f);
        grid::GridColumn column;
        column.field = field.name;
        column.caption = field.label();
        column.visible = !hidden.contains(field.name, Qt::CaseInsensitive);
        column.readOnly = true;
        column.width = field.type == QMetaType::Double ? 40 : 0;
        columns.append(column);
    }
    m_grid->setColumns(columns);
    // Reset first, so a narrow result does not keep the frozen columns of the one before. With
    // frozen at 2, a result of two fields freezes none and one of three freezes two; hidden fields
    // count as well.
    m_grid->setFrozenColumns(0);
    if (m_data.fieldCount() > frozen)
        m_grid->setFrozenColumns(frozen);
    m_grid->clearFooters();
    for (int f = 0; f < m_data.fieldCount(); ++f) {
        const db::FieldInfo &field = m_data.field(f);
        // The title column is tested first, so it gets the word even when it is a Double and would
        // otherwise show a sum.
        if (field.name.compare(totalTitleField, Qt::CaseInsensitive) == 0)
            m_grid->setFooter(field.name, grid::FooterKind::Text, QStringLiteral("Total"));
        else if (field.type == QMetaType::Double)
            m_grid->setFooter(field.name, grid::FooterKind::Sum);
    }
    m_data.first();
}

void TfrmGoodsQuery::Export() { frame::ExportGridAskingForFile(*m_grid, this); }

void TfrmGoodsQuery::PrintGrid()
{
    const auto shown = m_grid->exportModel();
    const QString explain = m_explain->text();
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    // The columns share the page width in the proportions the grid shows them.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
        QPainter painter(target);
        const QRectF page = target->pageLayout().paintRectPixels(target->resolution());
        const QList<grid::GridColumn> columns = m_grid->columns();
        QList<int> widths;
        int total = 0;
        for (const grid::GridColumn &c : columns)
            if (c.visible) {
                widths.append(c.shownWidth());
                total += c.shownWidth();
            }
        // With no visible width there is nothing to draw, and the scale below would divide by
        // zero.
        if (total == 0)
            return;
        // Visible widths of 40, 60 and 100 add up to 200; on a page 1000 wide the scale is 5 and
        // the columns take 200, 300 and 500.
        const double scale = page.width() / total;
        const double lineHeight = painter.fontMetrics().height() * 1.4;
        double y = lineHeight;
        painter.drawText(QPointF(0, y), explain);
        y += lineHeight;
        // Row -1 stands for the headings, drawn once ahead of the data rows.
        for (int row = -1; row < shown->rowCount(); ++row) {
            // Tested before a line is drawn, so a new page starts only when a line is still to
            // come. With a height of 1000 and lines of 40, the explanation is at 40, the headings
            // at 80 and rows 0 to 21 at 120 to 960; row 22 opens the next page at 40.
            if (y + lineHeight > page.height()) {
                target->newPage();
                y = lineHeight;
            }
            double x = 0;
            // Pairs each exported column with the visible width at the same position and stops at
            // the shorter of the two lists.
            for (int c = 0; c < shown->columnCount() && c < widths.size(); ++c) {
                const QString text = row < 0 ? shown->headerData(c, Qt::Horizontal).toString()
                                             : shown->data(shown->index(row, c)).toString();
                const QRectF cell(x, y - lineHeight + 2, widths[c] * scale, lineHeight);
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, text);
                x += widths[c] * scale;
            }
            y += lineHeight;
        }
    });
    preview.exec();
}

} // namespace tvx::masterdata
