/*
 * Lets the operator pick one colour or size of a group. The caller sets intType, strGroupNo and
 * strGoodsName before IniForm, which resets the result fields, queries the members and shows them
 * in the grid. A double click or Enter in the grid leads to choose, which copies the current row
 * into the result fields and accepts.
 */
#include "backoffice/masterdata/forms/colorsize/TfrmSelectColorSize.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/masterdata/rules/ColorSizeTables.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"

#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tvx::masterdata {

TfrmSelectColorSize::TfrmSelectColorSize(QWidget *parent) : TfrmRootDialog(parent), m_grid(new grid::DataGrid(this))
{
    setWindowTitle(QStringLiteral("Choose Color-size"));
    m_grid->setObjectName(QStringLiteral("dbgColorSize"));
    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    connect(m_grid, &grid::DataGrid::rowDoubleClicked, this, &TfrmSelectColorSize::choose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    resize(360, 320);
}

// m_rows is destroyed right after this body, while the grid, a child widget, lives until the
// QWidget base is destroyed; detaching keeps it from pointing at rows that are gone.
TfrmSelectColorSize::~TfrmSelectColorSize() { m_grid->setDataSet(nullptr); }

void TfrmSelectColorSize::IniForm()
{
    TfrmRootDialog::IniForm();
    // The results of an earlier run are wiped, so a reused dialog that is cancelled does not hand
    // back the old choice.
    strCSNo = QStringLiteral("aaaa");
    strCode.clear();
    strColorSizeName.clear();
    const bool color = intType == 1;
    const ColorSizeTables &t = colorSizeTables(color ? ColorSizeKind::Color : ColorSizeKind::Size);
    setWindowTitle((color ? QStringLiteral("选颜色［") : QStringLiteral("选尺码［")) + strGoodsName + QStringLiteral("］"));
    // The grid lets go of the rows before they are replaced and gets them back once they are
    // filled.
    m_grid->setDataSet(nullptr);
    m_rows = db::DataSet();
    if (frame::DMFM().hasConnection()) {
        // The detail table says which members the group has, the main table gives their code and
        // name. Table and field names are put into the text; the group number is bound as a
        // parameter.
        auto rows = frame::DMFM().PADOConnetion1().query(
            QStringLiteral("SELECT c.%1 AS CSNo, c.%2 AS Code, c.%3 AS ColorSizeName FROM %4 d JOIN %5 c ON c.%1 = d.%1 "
                           "WHERE d.%6 = :GroupNo ORDER BY c.%2")
                .arg(t.keyField, t.codeField, t.nameField, t.detailTable, t.table, t.groupKey),
            {{QStringLiteral("GroupNo"), strGroupNo}});
        if (rows)
            m_rows = std::move(*rows);
    }
    m_grid->setDataSet(&m_rows);
    m_grid->setColumns({{QStringLiteral("Code"), QStringLiteral("Code"), 80},
                        {QStringLiteral("ColorSizeName"), color ? QStringLiteral("颜色") : QStringLiteral("尺码"), 160}});
    // A reject before exec() would not close the dialog that exec() then opens, so it waits for
    // the event loop. A missing connection or failed query ends the same way as an empty group.
    if (m_rows.isEmpty())
        QTimer::singleShot(0, this, &TfrmSelectColorSize::reject);
    else
        m_rows.first();
}

void TfrmSelectColorSize::choose()
{
    if (m_rows.currentRow() < 0)
        return;
    strCSNo = m_rows.text(QStringLiteral("CSNo"));
    strCode = m_rows.text(QStringLiteral("Code"));
    strColorSizeName = m_rows.text(QStringLiteral("ColorSizeName"));
    accept();
}

bool TfrmSelectColorSize::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_grid->isAncestorOf(focus)) {
        choose();
        return true;
    }
    return TfrmRootDialog::FormKeyDown(event, focus);
}

} // namespace tvx::masterdata
