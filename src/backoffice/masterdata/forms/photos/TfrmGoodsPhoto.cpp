/*
 * Runs the photo management window, where a grid of goods and colours drives a photo box at its
 * side. IniForm adds missing photo rows, fetches the query text and opens the grid; Search fills
 * the same text with the user's condition and reopens it. Both hold m_loading while the rows are
 * replaced and then call rowChanged once for the final row. In the other direction, a change made
 * in the photo box is written back to the current grid row.
 */
#include "backoffice/masterdata/forms/photos/TfrmGoodsPhoto.h"

#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/masterdata/forms/photos/PhotoBox.h"
#include "backoffice/masterdata/rules/GoodsPhotos.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace tvx::masterdata {

TfrmGoodsPhoto::TfrmGoodsPhoto(QWidget *parent) : TfrmGoodsQuery(parent), m_photo(new PhotoBox(this))
{
    setWindowTitle(QStringLiteral("Photo management"));
    setMDataSQL(QStringLiteral("SQLGoodsPhoto"));
    // The prefixes b and c in the filters are table aliases that the module's query has to define.
    addFilterBox("edtGoodsCode", QStringLiteral("Goods Code"),
                 {QStringLiteral("b.GoodsCode"), QStringLiteral("商品编号"), FilterTest::Contains, {}, {}});
    addFilterBox("edtGoodsName", QStringLiteral("Goods Name"),
                 {QStringLiteral("b.GoodsName"), QStringLiteral("商品名称"), FilterTest::Contains, {}, {}});
    addFilterBox("edtColorCode", QStringLiteral("Color Code"),
                 {QStringLiteral("c.ColorCode"), QStringLiteral("Color Code"), FilterTest::Contains, {}, {}});
    addFilterBox("edtColorName", QStringLiteral("Color Name"),
                 {QStringLiteral("c.ColorName"), QStringLiteral("Color Name"), FilterTest::Contains, {}, {}});
    m_photo->setFixedWidth(260);
    addSidePanel(m_photo);
    connect(dbgReport()->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rowChanged(); });
    // The grid's row keeps the picture it shows, so that moving back to it needs no reading.
    connect(m_photo, &PhotoBox::photoChanged, this, [this](const QByteArray &jpeg) {
        db::DataSet &rows = dtsReport();
        // A deleted photo becomes a null of byte array type, so the cell holds no value rather
        // than an empty array.
        if (rows.currentRow() >= 0)
            rows.setValueAt(rows.currentRow(), rows.fieldIndex(QStringLiteral("Picture")),
                            jpeg.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(jpeg));
    });
}

void TfrmGoodsPhoto::IniForm()
{
    TfrmGoodsQuery::IniForm();
    db::Connection *db = connection();
    if (!db)
        return;
    // Opening the grid moves the current row; the flag makes rowChanged ignore those moves until
    // the data is complete.
    m_loading = true;
    // A failure here is only reported, and the rows that already exist are still shown.
    if (const Status added = AddMissingPhotoRows(*db); !added)
        frame::ShowErrorBox(added.error());
    const Result<QString> sql = frame::GetModuleSQL(*db, MDataSQL());
    if (!sql)
        frame::ShowFailureBox(sql.error());
    // Kept as the text that each later Search fills with its own condition.
    m_sql = sql.valueOr({});
    // The condition 1=1 is true for every row, so the first opening is unfiltered. The grid's
    // columns are set up only here, since Search reuses the same query.
    if (openGrid({QStringLiteral("1=1"), {}}))
        frame::initDbGrid(*dbgReport(), MDataSQL());
    m_loading = false;
    rowChanged();
}

bool TfrmGoodsPhoto::openGrid(const frame::SqlCondition &condition)
{
    // A failure to fill in the condition is carried into rows, so one check reports both kinds of
    // error. The old rows stay in the grid then, because dtsReport is replaced only on success.
    auto sql = frame::FillSqlCondition(m_sql, condition.text);
    auto rows = sql ? connection()->query(*sql, condition.params) : Result<db::DataSet>::failure(sql.error());
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return false;
    }
    dtsReport() = std::move(*rows);
    dtsReport().first();
    return true;
}

void TfrmGoodsPhoto::Search()
{
    if (!connection())
        return;
    // No condition means no search, and the grid stays as it is.
    if (const std::optional<frame::SqlCondition> condition = SearchCondition()) {
        m_loading = true;
        openGrid(*condition);
        m_loading = false;
        // Needed because the signals during loading were ignored; without it the box would keep
        // the picture of the former row.
        rowChanged();
        ClearDrillDown();
    }
}

void TfrmGoodsPhoto::rowChanged()
{
    if (m_loading)
        return;
    const db::DataSet &rows = dtsReport();
    // An empty result has no current row, so the box is emptied and its buttons go off.
    if (rows.currentRow() < 0) {
        m_photo->setPhoto({}, {}, {});
        return;
    }
    m_photo->setPhoto(rows.text(QStringLiteral("GoodsNo")), rows.text(QStringLiteral("ColorNo")),
                      rows.value(QStringLiteral("Picture")).toByteArray());
}

} // namespace tvx::masterdata
