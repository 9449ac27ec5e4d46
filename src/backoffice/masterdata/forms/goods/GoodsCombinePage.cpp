/*
 * Edits the components of an assembled goods in a local data set shown by a grid. OpenGoodsCombine
 * fills the set, the picker adds rows through GoodsSelected and AddComponentGoods, and
 * components() turns the rows into the list that the goods save writes. The grid only points at
 * m_rows, so it must be detached before that set is replaced or destroyed.
 */
#include "backoffice/masterdata/forms/goods/GoodsCombinePage.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/masterdata/forms/goods/TfrmSelectGoods.h"
#include "backoffice/masterdata/rules/GoodsSelected.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QTableView>
#include <QVBoxLayout>

namespace tvx::masterdata {

namespace {

// c.GoodsNo is the assembled goods and c.CGoodsNo the component; code, name, model and unit are
// joined in from the component's own goods row.
const char *const ComponentRows =
    "SELECT c.CGoodsNo, g.GoodsCode, g.GoodsName, g.Model, g.BaseUnit, c.Quantity, c.LoseRate "
    "FROM JBGoodsCombine c JOIN JBGoods g ON g.GoodsNo = c.CGoodsNo WHERE c.GoodsNo = :GoodsNo ORDER BY g.GoodsCode";

} // namespace

GoodsCombinePage::GoodsCombinePage(QWidget *parent) : QWidget(parent), m_grid(new grid::DataGrid(this))
{
    setObjectName(QStringLiteral("tsGoodsCombine"));
    m_grid->setObjectName(QStringLiteral("dbgGoodsCombine"));
    auto *remove = new QAction(QStringLiteral("删除行"), m_grid);
    remove->setObjectName(QStringLiteral("N1"));
    connect(remove, &QAction::triggered, this, &GoodsCombinePage::deleteCurrentRow);
    m_grid->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->view()->addAction(remove);
    // Grid buttons report the field they belong to, and only the GoodsCode cell opens the picker.
    // Case is ignored in the field name.
    connect(m_grid, &grid::DataGrid::buttonClicked, this, [this](const QString &field) {
        if (field.compare(QStringLiteral("GoodsCode"), Qt::CaseInsensitive) == 0)
            pickComponents();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
}

// m_rows is destroyed before the QWidget base deletes its child widgets, so the grid would outlive
// its data set if it were not detached here.
GoodsCombinePage::~GoodsCombinePage() { m_grid->setDataSet(nullptr); }

void GoodsCombinePage::OpenGoodsCombine(db::Connection &connection, const QString &goodsNo)
{
    m_grid->setDataSet(nullptr);
    auto rows = connection.query(QLatin1String(ComponentRows), {{QStringLiteral("GoodsNo"), goodsNo}});
    // A failed query leaves an empty set, so the rows of the goods opened before never remain.
    m_rows = rows ? std::move(*rows) : db::DataSet();
    m_grid->setDataSet(&m_rows);
    m_grid->setColumns({{QStringLiteral("GoodsCode"), QStringLiteral("Goods Code"), 100, true, true, true},
                        {QStringLiteral("GoodsName"), QStringLiteral("Goods Name"), 160, true, true},
                        {QStringLiteral("Model"), QStringLiteral("Mdel"), 90, true, true},
                        {QStringLiteral("BaseUnit"), QStringLiteral("Basic unit"), 70, true, true},
                        {QStringLiteral("Quantity"), QStringLiteral("Quantity"), 70},
                        {QStringLiteral("LoseRate"), QStringLiteral("Wastage rate(%)"), 90}});
    // setReadOnly may have been called before this page was opened, so the remembered state is
    // applied again to the refilled grid.
    m_grid->setReadOnly(m_readOnly);
}

void GoodsCombinePage::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_grid->setReadOnly(readOnly);
}

QList<GoodsComponent> GoodsCombinePage::components() const
{
    QList<GoodsComponent> out;
    for (int row = 0; row < m_rows.rowCount(); ++row) {
        const QString goodsNo = m_rows.value(row, QStringLiteral("CGoodsNo")).toString();
        // A row that was appended but never given a goods is not a component.
        if (goodsNo.isEmpty())
            continue;
        const QVariant quantity = m_rows.value(row, QStringLiteral("Quantity"));
        // An empty quantity counts as one piece and an empty wastage rate as 0: goods 12 with both
        // cells empty becomes {12, 1.0, 0.0}.
        out.append({goodsNo, quantity.isNull() ? 1.0 : quantity.toDouble(),
                    m_rows.value(row, QStringLiteral("LoseRate")).toDouble()});
    }
    return out;
}

void GoodsCombinePage::AddComponentGoods(const QString &goodsNo)
{
    if (!frame::DMFM().hasConnection())
        return;
    auto goods = frame::DMFM().PADOConnetion1().query(
        QStringLiteral("SELECT GoodsNo, GoodsCode, GoodsName, Model, BaseUnit FROM JBGoods WHERE GoodsNo = :GoodsNo"),
        {{QStringLiteral("GoodsNo"), goodsNo}});
    if (!goods || goods->isEmpty())
        return;
    if (m_rows.currentRow() < 0 && !m_rows.append())
        return;
    m_rows.edit();
    m_rows.setValue(QStringLiteral("CGoodsNo"), goodsNo);
    for (const char *field : {"GoodsCode", "GoodsName", "Model", "BaseUnit"})
        m_rows.setValue(QLatin1String(field), goods->value(QLatin1String(field)));
    // Picking into a row that is already filled replaces its goods and puts the quantity back to
    // 1.
    m_rows.setValue(QStringLiteral("Quantity"), 1);
    // The count is taken after the row is filled, so it includes that row and 1 is normal. If row
    // 0 holds goods 12 and 12 is picked into row 1, the count is 2 and row 1, the current one, is
    // dropped. Picking 12 again into row 0 itself counts 1 and is kept.
    int listed = 0;
    for (int row = 0; row < m_rows.rowCount(); ++row)
        if (m_rows.value(row, QStringLiteral("CGoodsNo")).toString() == goodsNo)
            ++listed;
    if (listed > 1) {
        frame::ShowHintBox(QStringLiteral("Goods : ") + goods->text(QStringLiteral("GoodsName")) + QStringLiteral(" exist!"));
        m_rows.deleteCurrent();
    }
}

void GoodsCombinePage::GoodsSelected(qint64 wParam, int lParam)
{
    // The row being edited is posted before the pick touches the set. If that fails, the picked
    // goods is not added and the error is shown.
    Status posted = m_rows.currentRow() >= 0 ? m_rows.post() : Status();
    if (posted) {
        AddComponentGoods(QString::number(wParam));
        // When more goods will follow, the cursor leaves the filled row, because AddComponentGoods
        // writes into the current one. It goes to the next row, or to a new one after the last.
        // The final goods is posted instead.
        if (lParam == GoodsSelectedMore) {
            if (m_rows.currentRow() < m_rows.rowCount() - 1)
                m_rows.next();
            else
                m_rows.append();
        } else {
            posted = m_rows.post();
        }
    }
    if (!posted)
        frame::ShowErrorBox(posted.error());
}

void GoodsCombinePage::pickComponents()
{
    if (m_readOnly)
        return;
    // The picker lives only for this call. Its signal arrives while exec runs, and the connection
    // ends when the picker is destroyed.
    TfrmSelectGoods picker(this);
    picker.setWhereSelect(QStringLiteral(" CombineFlag=1 "));
    connect(&picker, &TfrmSelectGoods::GoodsSelected, this, &GoodsCombinePage::GoodsSelected);
    picker.exec();
}

void GoodsCombinePage::deleteCurrentRow()
{
    if (!m_readOnly && m_rows.currentRow() >= 0)
        m_rows.deleteCurrent();
}

} // namespace tvx::masterdata
