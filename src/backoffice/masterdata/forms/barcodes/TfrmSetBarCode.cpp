/*
 * Edits user-defined barcodes in a grid whose rows live in the data set of the goods query window.
 * A typed code or name, a cell button or the goods picker leads to FillGoodsRow, which writes the
 * goods into the current row and then has chooseMember settle colour and size. FillGoodsRow,
 * chooseMember and padRows hold m_writing during their own writes, so fieldChanged does not take
 * them for typing. IniForm has to run before a search, because it fetches the SQL that openGrid
 * completes with a condition. Edits stay in the data set until Save checks and stores the rows.
 */
#include "backoffice/masterdata/forms/barcodes/TfrmSetBarCode.h"

#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/masterdata/forms/colorsize/TfrmSelectColorSize.h"
#include "backoffice/masterdata/forms/goods/TfrmSelectGoods.h"
#include "backoffice/masterdata/rules/BarcodeImport.h"
#include "backoffice/masterdata/rules/UserBarcodes.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/DataSetRoutines.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QFileInfo>
#include <QToolBar>

namespace tvx::masterdata {

namespace {

const QString kGoodsCode = QStringLiteral("GoodsCode");
const QString kGoodsName = QStringLiteral("GoodsName");
const QString kColorName = QStringLiteral("ColorName");
const QString kSizeName = QStringLiteral("SizeName");

} // namespace

TfrmSetBarCode::TfrmSetBarCode(QWidget *parent) : TfrmGoodsQuery(parent), m_import(new QFileDialog(this))
{
    setWindowTitle(QStringLiteral("User-defined BarCode"));
    setMDataSQL(QStringLiteral("SqlSetBarCode"));
    addFilterBox("edtCode", QStringLiteral("Code"), {kGoodsCode, QStringLiteral("商品编号"), FilterTest::Contains, {}, {}});
    addFilterBox("edtName", QStringLiteral("Name"), {kGoodsName, QStringLiteral("商品名称"), FilterTest::Contains, {}, {}});
    addFilterBox("edtBarCode", QStringLiteral("BarCode"), {QStringLiteral("a.BarCode"), QStringLiteral("条码"), FilterTest::Contains, {}, {}});

    // The toolbar actions come from the base window and are given a new caption and handler here.
    // Each one is inserted directly before Quit, so the order of the calls below is the order of
    // the buttons from left to right.
    const frame::TvxActions &a = tvxAction();
    const auto put = [this, &a](QAction *action, const QString &caption, void (TfrmSetBarCode::*run)()) {
        action->setText(caption);
        connect(action, &QAction::triggered, this, run);
        suitbHead()->insertAction(a.bQuit, action);
    };
    put(a.bOtherA, QStringLiteral("Save"), &TfrmSetBarCode::Save);
    put(a.bDeleteLine, QStringLiteral("Del row"), &TfrmSetBarCode::DeleteRow);
    put(a.bDeleteOrder, QStringLiteral("Del Barcode"), &TfrmSetBarCode::DeleteBarcode);
    put(a.bOtherC, QStringLiteral("Import"), &TfrmSetBarCode::Import);

    m_import->setObjectName(QStringLiteral("dlgImport"));
    m_import->setAcceptMode(QFileDialog::AcceptOpen);
    m_import->setFileMode(QFileDialog::ExistingFile);
    m_import->setNameFilters({QStringLiteral("EXCEL(*.xls *.xlsx)"), QStringLiteral("(*.*)")});
    m_import->setOption(QFileDialog::DontUseNativeDialog);

    dtsReport().onFieldChange = [this](db::DataSet &, const QString &field) { fieldChanged(field); };
    connect(dbgReport(), &grid::DataGrid::buttonClicked, this, [this](const QString &field) { buttonClicked(field); });
}

// Sets up the grid in a fixed order: the SQL is fetched, an empty result supplies the columns, and
// only then can the columns be adjusted and blank rows added. Without a connection, or when the
// query fails, the grid is left as the base window made it.
void TfrmSetBarCode::IniForm()
{
    TfrmGoodsQuery::IniForm();
    db::Connection *db = connection();
    if (!db)
        return;
    const Result<QString> sql = frame::GetModuleSQL(*db, MDataSQL());
    if (!sql)
        frame::ShowFailureBox(sql.error());
    m_sql = sql.valueOr({});
    // The condition 1=2 matches no row, so the query returns the column layout alone and the
    // window opens without stored barcodes.
    if (!openGrid({QStringLiteral("1=2"), {}}))
        return;
    grid::DataGrid &grid = *dbgReport();
    frame::initDbGrid(grid, MDataSQL());
    QList<grid::GridColumn> columns = grid.columns();
    // Only columns the operator may edit get a button; these three field names are the ones
    // buttonClicked answers to.
    for (grid::GridColumn &column : columns)
        if (!column.readOnly && (column.field == kGoodsCode || column.field == kColorName || column.field == kSizeName))
            column.hasButton = true;
    grid.setColumns(columns);
    grid.setReadOnly(false);
    padRows(20);
}

// Runs the window's SQL with the condition filled in and replaces the whole data set with the
// result. On failure the error is shown, the old rows stay and false tells the caller not to pad.
bool TfrmSetBarCode::openGrid(const frame::SqlCondition &condition)
{
    db::Connection *db = connection();
    auto sql = frame::FillSqlCondition(m_sql, condition.text);
    auto rows = sql ? db->query(*sql, condition.params) : Result<db::DataSet>::failure(sql.error());
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return false;
    }
    dtsReport() = std::move(*rows);
    return true;
}

// Adds blank rows for typing. The flag is cleared before a failure is shown, so the handlers work
// again whatever the outcome.
void TfrmSetBarCode::padRows(int count)
{
    m_writing = true;
    const Status padded = frame::PadDataSetRows(dtsReport(), count);
    m_writing = false;
    if (!padded)
        frame::ShowErrorBox(padded.error());
}

// Reloads the grid from the filter boxes; when SearchCondition gives nothing, the present rows
// stay. A successful load replaces unsaved rows as well.
void TfrmSetBarCode::Search()
{
    if (!connection())
        return;
    if (const std::optional<frame::SqlCondition> condition = SearchCondition()) {
        if (openGrid(*condition))
            padRows(50);
        ClearDrillDown();
    }
}

// Reacts to an edited cell of the current row. A goods code always starts a lookup, but a goods
// name does so only when the row already has a GoodsNo; a name typed into a row without goods is
// left as plain text. An edited colour or size name reopens the choice instead of being matched
// against the group.
void TfrmSetBarCode::fieldChanged(const QString &field)
{
    if (m_writing)
        return;
    db::DataSet &rows = dtsReport();
    if (field.compare(kGoodsCode, Qt::CaseInsensitive) == 0
        || (field.compare(kGoodsName, Qt::CaseInsensitive) == 0 && !rows.text(QStringLiteral("GoodsNo")).isEmpty()))
        goodsTyped(rows.text(field).trimmed());
    else if (field.compare(kColorName, Qt::CaseInsensitive) == 0)
        chooseMember(ColorColumns);
    else if (field.compare(kSizeName, Qt::CaseInsensitive) == 0)
        chooseMember(SizeColumns);
}

void TfrmSetBarCode::buttonClicked(const QString &field)
{
    if (field.compare(kGoodsCode, Qt::CaseInsensitive) == 0) {
        // The code is blanked under the flag because the write would otherwise start a lookup
        // through fieldChanged. The empty text passed on then skips the query and opens the picker
        // at once.
        m_writing = true;
        dtsReport().setValue(kGoodsCode, QString());
        m_writing = false;
        goodsTyped(QString());
    } else if (field.compare(kColorName, Qt::CaseInsensitive) == 0) {
        chooseMember(ColorColumns);
    } else if (field.compare(kSizeName, Qt::CaseInsensitive) == 0) {
        chooseMember(SizeColumns);
    }
}

// Finds the goods for a typed name, code or barcode, which must match exactly and not be stopped.
// If several match, the one with the lowest GoodsCode is taken. No match, a failed query or an
// empty text leads to the picker, preset with the text as both code and name.
void TfrmSetBarCode::goodsTyped(const QString &text)
{
    db::Connection *db = connection();
    if (!db)
        return;
    if (!text.isEmpty()) {
        auto found = db->query(QStringLiteral("SELECT * FROM JBGoods WHERE COALESCE(StopFlag, 0) = 0 AND "
                                              "(GoodsName = :Text OR GoodsCode = :Text OR BarCode = :Text) "
                                              "ORDER BY GoodsCode LIMIT 1"),
                               {{QStringLiteral("Text"), text}});
        if (found && found->rowCount() > 0) {
            FillGoodsRow(*found, {});
            return;
        }
    }
    // Every goods marked in the picker fills a row of its own.
    TfrmSelectGoods picker(this);
    picker.setCodeFieldValue(text);
    picker.setNameFieldValue(text);
    picker.setWhereSelect(QStringLiteral(" a.StopFlag=0"));
    // The signal has to be connected before exec, which returns only when the picker is closed;
    // the picker itself lives no longer than this call.
    connect(&picker, &TfrmSelectGoods::GoodsSelected, this, &TfrmSetBarCode::GoodsSelected);
    picker.exec();
}

// Fills the current row and then moves on, so the next goods finds a row of its own. With three
// goods marked, the first two arrive with lParam 1 and each steps to the next row, appending one
// at the end of the data; the third adds the blank row and returns to the row it filled.
void TfrmSetBarCode::GoodsSelected(qint64 goodsNo, int lParam)
{
    db::Connection *db = connection();
    if (!db)
        return;
    auto goods = db->query(QStringLiteral("SELECT * FROM JBGoods WHERE GoodsNo = :GoodsNo"),
                           {{QStringLiteral("GoodsNo"), QString::number(goodsNo)}});
    if (!goods) {
        frame::ShowErrorBox(goods.error());
        return;
    }
    if (goods->rowCount() > 0) {
        goods->first();
        FillGoodsRow(*goods, {});
    }
    db::DataSet &rows = dtsReport();
    // The row is posted before the cursor moves; if that fails, the cursor stays on the row and no
    // row is added.
    if (Status posted = rows.post(); !posted) {
        frame::ShowErrorBox(posted.error());
        return;
    }
    if (lParam == 1) {
        if (!rows.next() || rows.eof())
            rows.append();
        return;
    }
    // After the last one a blank row waits at the end, and the filled row stays current.
    const int filled = rows.currentRow();
    // Each step runs only if the one before it succeeded, so editing resumes only once the cursor
    // is back on the filled row.
    if (rows.append() && rows.post() && rows.setCurrentRow(filled))
        rows.edit();
}

// Copies the goods into the current row, clears the colour and size names, and asks for both anew.
// When `goods` has no current row, only GoodsNo, GoodsCode and GoodsName are blanked and nothing
// is asked. An empty `barcode` leaves the row's BarCode as it is, so choosing another goods does
// not wipe a typed barcode.
void TfrmSetBarCode::FillGoodsRow(const db::DataSet &goods, const QString &barcode)
{
    db::DataSet &rows = dtsReport();
    m_writing = true;
    const bool found = goods.currentRow() >= 0;
    for (const char *field : {"GoodsNo", "GoodsCode", "GoodsName", "CSOptions", "CGroupNo", "SGroupNo"}) {
        const QString name = QLatin1String(field);
        const bool kept = found || name == QLatin1String("GoodsNo") || name == kGoodsCode || name == kGoodsName;
        if (kept)
            rows.setValue(name, found ? goods.value(name) : QVariant(QString()));
    }
    if (!barcode.isEmpty())
        rows.setValue(QStringLiteral("BarCode"), barcode);
    rows.setValue(kColorName, QString());
    rows.setValue(kSizeName, QString());
    // The flag is dropped before the choices because chooseMember sets and clears it itself.
    m_writing = false;
    if (found) {
        chooseMember(ColorColumns);
        chooseMember(SizeColumns);
    }
    if (Status posted = rows.post(); !posted)
        frame::ShowErrorBox(posted.error());
}

// Where a row keeps the colour or size chosen for it, what it holds for goods without
// colours or sizes, and the hint when the operator chooses none.
struct TfrmSetBarCode::MemberColumns {
    int kind; // the colour/size dialog's intType, and the CSOptions of goods with only this one
    QString groupNo;
    QString no;
    QString code;
    QString name;
    QString none;
    QString hintTitle;
    QString hint;
};

const TfrmSetBarCode::MemberColumns TfrmSetBarCode::ColorColumns{
    1, QStringLiteral("CGroupNo"), QStringLiteral("ColorNo"), QStringLiteral("ColorCode"), kColorName,
    QStringLiteral("Non-Color"), QStringLiteral("Hint"), QStringLiteral("Please choose the color!")};
const TfrmSetBarCode::MemberColumns TfrmSetBarCode::SizeColumns{
    2, QStringLiteral("SGroupNo"), QStringLiteral("SizeNo"), QStringLiteral("SizeCode"), kSizeName,
    QStringLiteral("Non-Size"), QStringLiteral("hint"), QStringLiteral("Please choose the size!")};

// Settles the colour or the size of the current row from its CSOptions. With CSOptions 1 the
// colour call opens the dialog, while the size call matches neither 2 nor 3 and writes 001, 00 and
// Non-Size. With 3 both calls open the dialog, and with 0 or an empty value both write the fixed
// entries.
void TfrmSetBarCode::chooseMember(const MemberColumns &columns)
{
    db::DataSet &rows = dtsReport();
    db::Connection *db = connection();
    if (!db || rows.currentRow() < 0)
        return;
    // CSOptions 3: the goods come in colours and sizes both
    const int options = rows.value(QStringLiteral("CSOptions")).toInt();
    m_writing = true;
    if (options == columns.kind || options == 3) {
        TfrmSelectColorSize dialog(this);
        dialog.intType = columns.kind;
        dialog.strGroupNo = rows.text(columns.groupNo);
        dialog.strGoodsName = rows.text(kGoodsName);
        // An accepted dialog that returns "aaaa" counts as no choice, just like a cancelled one:
        // the row keeps its values and the hint appears.
        if (dialog.exec() == QDialog::Accepted && dialog.strCSNo != QLatin1String("aaaa")) {
            rows.setValue(columns.no, dialog.strCSNo);
            rows.setValue(columns.code, dialog.strCode);
            rows.setValue(columns.name, dialog.strColorSizeName);
        } else {
            frame::ShowMessage({columns.hintTitle, columns.hint, frame::MessageIcon::Information});
        }
    } else {
        rows.setValue(columns.no, QStringLiteral("001"));
        rows.setValue(columns.code, QStringLiteral("00"));
        rows.setValue(columns.name, columns.none);
    }
    m_writing = false;
}

// Posts the open edit, drops rows without goods, checks the rest and stores them. The blank rows
// have to go first, or the padding would reach the check and the save.
void TfrmSetBarCode::Save()
{
    db::Connection *db = connection();
    if (!db)
        return;
    db::DataSet &rows = dtsReport();
    // Each step runs only while the earlier ones succeeded, so `ready` ends up holding the first
    // error.
    Status ready = frame::PostPendingEdit(rows);
    if (ready)
        ready = frame::DeleteBlankRows(rows, QStringLiteral("GoodsNo"));
    if (ready)
        ready = frame::DeleteBlankRows(rows, kGoodsCode);
    if (!ready) {
        frame::ShowErrorBox(ready.error());
        return;
    }
    if (const QString refused = CheckUserBarcodeRows(rows); !refused.isEmpty()) {
        frame::ShowHintBox(refused);
    } else if (const QString barcode = rows.text(QStringLiteral("BarCode")); const Status saved = SaveUserBarcodes(*db, rows)) {
        frame::ShowHintBox(QStringLiteral("Saving the data has succeeded!"));
    } else {
        frame::ShowMessage({QStringLiteral("Error"), QStringLiteral("Save[") + barcode + QStringLiteral("]Fialed Reason:") + saved.error(),
                            frame::MessageIcon::Error});
    }
    // The blank rows removed above are put back after a save, a refusal or a failed save, so
    // typing can go on.
    padRows(50);
}

// Takes the row out of the data set without asking; DeleteBarcode is the one that removes a stored
// barcode.
void TfrmSetBarCode::DeleteRow()
{
    dtsReport().deleteCurrent();
}

void TfrmSetBarCode::DeleteBarcode()
{
    db::Connection *db = connection();
    // A row without a BarNo has no stored barcode to name, so the command ends before the question
    // is asked.
    const QString barNo = dtsReport().text(QStringLiteral("BarNo"));
    if (!db || barNo.isEmpty())
        return;
    if (!frame::AskYesNo(QStringLiteral("Hint"), QStringLiteral("Are you sure to delete the data? ")))
        return;
    if (const Status removed = DeleteUserBarcode(*db, barNo.toLongLong()); !removed) {
        frame::ShowErrorBox(removed.error());
        return;
    }
    // The grid is loaded again with the current filter, since the deletion went to the database
    // and not to the data set.
    Search();
}

void TfrmSetBarCode::Import()
{
    db::Connection *db = connection();
    if (!db || m_import->exec() != QDialog::Accepted || m_import->selectedFiles().isEmpty())
        return;
    const QString file = m_import->selectedFiles().constFirst();
    if (!QFileInfo::exists(file))
        return;
    db::DataSet &rows = dtsReport();
    // Blank rows are cleared first so that the sheet is not read into a data set full of padding.
    if (Status cleared = frame::DeleteBlankRows(rows, QStringLiteral("GoodsNo")); !cleared) {
        frame::ShowErrorBox(cleared.error());
        return;
    }
    if (auto taken = ImportBarcodeSheet(*db, file, rows); !taken)
        frame::ShowErrorBox(taken.error());
    // This second clearing runs even after a failed import and removes rows that ended up without
    // a goods.
    if (Status cleared = frame::DeleteBlankRows(rows, QStringLiteral("GoodsNo")); !cleared)
        frame::ShowErrorBox(cleared.error());
}

} // namespace tvx::masterdata
