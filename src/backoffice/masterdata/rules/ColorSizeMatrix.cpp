/*
 * Builds tables of goods figures that have sizes or warehouses as columns and one row per goods
 * key. The column list is read first and handed to the opening functions, which put the caller's
 * condition into a fixed query and run it. The long-form result then passes through one shared
 * pivot, which walks it once and starts a new matrix row whenever the key changes. This needs the
 * rows of one key to lie next to each other, so the ORDER BY of a query and the key fields of its
 * layout must be changed together.
 */
#include "backoffice/masterdata/rules/ColorSizeMatrix.h"

#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "platform/db/Connection.h"
#include "platform/db/Scale.h"

namespace tvx::masterdata {

namespace {

// A fixed column of the matrix: taken from a long-form field, cut to a number of characters
// (0: as it is).
struct FixedColumn {
    const char *name;
    const char *source;
    int length;
};

// How one kind of matrix is laid out: the fields that tell its rows apart (the long form is
// ordered by them), its fixed columns, and the long-form fields that fill the cells.
struct MatrixLayout {
    // Keys are compared in full even where the fixed columns are cut: in the trade layout two
    // goods whose names differ only after the 25th character still get separate rows.
    QList<const char *> keys;
    QList<FixedColumn> fixed;
    // Runs parallel to suffixes: the field values[v] is titled with suffixes[v], so both lists
    // need the same length.
    QList<const char *> values;     // per size: Quantity, or Quantity and Amount
    QList<const char *> suffixes;   // title after the size name, "" for a single column
    bool total;                     // a Total column summing every Quantity of the row
};

// Purchases and sales share one layout because their queries return the same fields. The layouts
// are static, so the returned reference stays valid after the call.
const MatrixLayout &layoutOf(SizeMatrixKind kind)
{
    // The key holds the name of the warehouse and not its number, as the query groups by the name
    // too: warehouses of the same name share a row.
    static const MatrixLayout stock{{"GoodsNo", "ColorNo", "StoreName"},
                                    {{"GoodsNo", "GoodsNo", 0},
                                     {"ColorNo", "ColorNo", 0},
                                     {"GoodsCode", "GoodsCode", 18},
                                     {"GoodsName", "GoodsName", 25},
                                     {"Unit", "BaseUnit", 4},
                                     {"Warehouse", "StoreName", 10},
                                     {"Color", "ColorName", 9}},
                                    {"Quantity"},
                                    {""},
                                    true};
    // The trade query returns no goods number, so the key is made of the texts themselves.
    static const MatrixLayout trade{{"GoodsCode", "GoodsName", "BaseUnit", "ColorName"},
                                    {{"GoodsCode", "GoodsCode", 18},
                                     {"GoodsName", "GoodsName", 25},
                                     {"Unit", "BaseUnit", 4},
                                     {"Color", "ColorName", 8}},
                                    {"Quantity", "Amount"},
                                    {"|Qty", "|Amount"},
                                    false};
    return kind == SizeMatrixKind::CurrentStock ? stock : trade;
}

// Any field other than Amount is rounded as a quantity, so a new kind of value field needs its own
// case here.
int scaleOf(const char *valueField)
{
    return qstrcmp(valueField, "Amount") == 0 ? db::AmountScale : db::QuantityScale;
}

QString cut(const QVariant &value, int length)
{
    const QString text = value.toString();
    return length > 0 ? text.left(length) : text;
}

// Texts of the key compare as the database grouped them: without regard to case.
bool sameKey(const db::DataSet &rows, int a, int b, const QList<int> &keyColumns)
{
    // A null and an empty text both convert to an empty string, so the null state is compared
    // separately to keep them apart as keys.
    for (int column : keyColumns) {
        const QVariant x = rows.valueAt(a, column);
        const QVariant y = rows.valueAt(b, column);
        if (x.isNull() != y.isNull() || x.toString().compare(y.toString(), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// The matrix from long-form rows: for each run of rows with one key, a row of fixed values,
// then one cell per column and value field. `columnOf` gives the matrix column of a
// long-form row (-1 when it has none).
template <typename ColumnOf>
db::DataSet pivot(const db::DataSet &longForm, const QList<int> &keyColumns, const QList<FixedColumn> &fixed,
                  const QList<QPair<QString, QString>> &cells, int valuesPerColumn, const QList<const char *> &values,
                  const QString &totalField, ColumnOf columnOf)
{
    // The order of the fields fixes the layout of each row: fixed columns, then the cells column
    // by column, then the optional total. The cell index computed below relies on it.
    QList<db::FieldInfo> fields;
    for (const FixedColumn &f : fixed)
        fields.append({QLatin1String(f.name), QMetaType::QString, {}, {}, true});
    for (const auto &[name, title] : cells)
        fields.append({name, QMetaType::Double, title, {}, true});
    if (!totalField.isEmpty())
        fields.append({totalField, QMetaType::Double, QStringLiteral("Total"), {}, true});
    db::DataSet matrix(fields);

    QList<int> fixedSource;
    for (const FixedColumn &f : fixed)
        fixedSource.append(longForm.fieldIndex(QLatin1String(f.source)));
    QList<int> valueSource;
    for (const char *v : values)
        valueSource.append(longForm.fieldIndex(QLatin1String(v)));
    // The total is summed from Quantity whichever fields fill the cells, so the long form must
    // carry that field.
    const int quantity = longForm.fieldIndex(QStringLiteral("Quantity"));

    const int rowCount = longForm.rowCount();
    // Each pass consumes one run of rows with equal keys. Rows of one key that are not adjacent
    // would end up in several matrix rows.
    for (int start = 0; start < rowCount;) {
        // The row starts with empty variants, which is what leaves a cell null when no long-form
        // row reaches it.
        QList<QVariant> out(fields.size());
        for (int f = 0; f < fixed.size(); ++f)
            out[f] = cut(longForm.valueAt(start, fixedSource[f]), fixed[f].length);
        double total = 0;
        int end = start;
        // The first row of a run is taken without a comparison, so a pass moves on by at least one
        // row and the outer loop ends.
        for (; end < rowCount && (end == start || sameKey(longForm, start, end, keyColumns)); ++end) {
            // Added before the column is looked up, so a quantity in a size or warehouse without a
            // column still counts: 5 in a listed size and 3 in an unlisted one give a cell of 5
            // and a total of 8.
            total += longForm.valueAt(end, quantity).toDouble();
            const int column = columnOf(end);
            if (column < 0)
                continue;
            // The cells of one column lie side by side. In the trade layout, with 4 fixed columns
            // and 2 values, the Amount (v = 1) of column 2 is at 4 + 2 * 2 + 1 = 9.
            for (int v = 0; v < valuesPerColumn; ++v) {
                const QVariant value = longForm.valueAt(end, valueSource[v]);
                QVariant &cell = out[fixed.size() + column * valuesPerColumn + v];
                // Values are added and not assigned, so rows that meet in one cell sum up: 2 and 3
                // give 5. A null value is skipped, as adding it would turn an empty cell into
                // zero.
                if (!value.isNull())
                    cell = db::roundToScale(cell.toDouble() + value.toDouble(), scaleOf(values[v]));
            }
        }
        // The total field was appended last, so it is the last value of the row.
        if (!totalField.isEmpty())
            out.back() = db::roundToScale(total, db::QuantityScale);
        matrix.appendLoadedRow(std::move(out));
        start = end;
    }
    return matrix;
}

// The result keeps the order of the names.
QList<int> fieldIndexes(const db::DataSet &rows, const QList<const char *> &names)
{
    QList<int> indexes;
    for (const char *name : names)
        indexes.append(rows.fieldIndex(QLatin1String(name)));
    return indexes;
}

// Columns are read by position: the query must select the number first and the name second.
Result<QList<MatrixColumn>> readColumns(db::Connection &connection, const QString &sql, const db::Params &params = {})
{
    auto rows = connection.query(sql, params);
    if (!rows)
        return Result<QList<MatrixColumn>>::failure(rows.error());
    QList<MatrixColumn> columns;
    for (int row = 0; row < rows->rowCount(); ++row)
        columns.append({rows->valueAt(row, 0).toString(), rows->valueAt(row, 1).toString()});
    return columns;
}

Result<db::DataSet> openLongForm(db::Connection &connection, const QString &sql, const frame::SqlCondition &condition)
{
    // An empty condition becomes 1=1, since the query's WHERE brackets need an expression. The
    // condition's values are bound separately through its params.
    auto filled = frame::FillSqlCondition(sql, condition.isEmpty() ? QStringLiteral("1=1") : condition.text);
    if (!filled)
        return Result<db::DataSet>::failure(filled.error());
    return connection.query(*filled, condition.params);
}

} // namespace

Result<QList<MatrixColumn>> MatrixSizes(db::Connection &connection, const QString &goodsCode, const QString &goodsName)
{
    // When just one of the two texts is given, the other contributes only the percent signs of its
    // pattern and so does not narrow the search by content.
    if (!goodsCode.isEmpty() || !goodsName.isEmpty()) {
        const db::Dialect &d = connection.dialect();
        // The IN subquery yields a size once even if it belongs to the groups of several matching
        // goods; a plain join would repeat it as a column.
        auto sizes = readColumns(
            connection,
            QStringLiteral("SELECT s.SizeNo, s.SizeName FROM JBSize s WHERE s.SizeNo IN ("
                           "SELECT d.SizeNo FROM JBSGroupDetail d JOIN JBGoods g ON g.SGroupNo = d.SGroupNo "
                           "WHERE %1 AND %2) ORDER BY s.Memo, s.SizeNo")
                .arg(d.likeInsensitive(QStringLiteral("g.GoodsCode"), QStringLiteral(":Code")),
                     d.likeInsensitive(QStringLiteral("g.GoodsName"), QStringLiteral(":Name"))),
            {{QStringLiteral("Code"), QLatin1Char('%') + frame::LikeLiteral(goodsCode) + QLatin1Char('%')},
             {QStringLiteral("Name"), QLatin1Char('%') + frame::LikeLiteral(goodsName) + QLatin1Char('%')}});
        // An error returns here as well; only a successful but empty answer goes on to the full
        // list of sizes.
        if (!sizes || !sizes->isEmpty())
            return sizes;
    }
    return readColumns(connection, QStringLiteral("SELECT SizeNo, SizeName FROM JBSize ORDER BY Memo, SizeNo"));
}

Result<QList<MatrixColumn>> MatrixStores(db::Connection &connection)
{
    return readColumns(connection, QStringLiteral("SELECT StoreNo, StoreName FROM JBStore ORDER BY StoreNo"));
}

QString BuildSizeMatrixSQL(SizeMatrixKind kind)
{
    // The brackets around the condition keep an OR inside it from bypassing the test for non-zero
    // quantities. The goods type is joined only for use in the condition, and by LEFT JOIN so that
    // goods without a type stay in the result.
    if (kind == SizeMatrixKind::CurrentStock)
        return QStringLiteral(
            "SELECT a.GoodsNo, a.ColorNo, b.GoodsCode, b.GoodsName, b.BaseUnit, w.StoreName, c.ColorName, a.SizeNo, "
            "SUM(a.Quantity) AS Quantity "
            "FROM CKCurrStoreCS a JOIN JBGoods b ON b.GoodsNo = a.GoodsNo JOIN JBStore w ON w.StoreNo = a.StoreNo "
            "JOIN JBColor c ON c.ColorNo = a.ColorNo LEFT JOIN JBGoodsType f ON f.GoodsTypeNo = b.GoodsTypeNo "
            "WHERE (%s) AND a.Quantity <> 0 "
            "GROUP BY a.GoodsNo, a.ColorNo, b.GoodsCode, b.GoodsName, b.BaseUnit, w.StoreName, c.ColorName, a.SizeNo "
            "ORDER BY b.GoodsCode, a.GoodsNo, c.ColorName, a.ColorNo, w.StoreName, a.SizeNo");
    // The view name is one of two constants. QString::arg replaces only the numbered marker, so
    // the %s is still there for the condition afterwards.
    const QString view = kind == SizeMatrixKind::Purchases ? QStringLiteral("v_CKJHDetailCS") : QStringLiteral("v_CKXSDetailCS");
    return QStringLiteral("SELECT a.GoodsCode, a.GoodsName, a.BaseUnit, a.ColorName, a.SizeNo, "
                          "SUM(a.Quantity) AS Quantity, SUM(a.Amount) AS Amount FROM %1 a WHERE (%s) "
                          "GROUP BY a.GoodsCode, a.GoodsName, a.BaseUnit, a.ColorName, a.SizeNo "
                          "ORDER BY a.GoodsCode, a.GoodsName, a.BaseUnit, a.ColorName, a.SizeNo")
        .arg(view);
}

// Sorting by code and then by GoodsNo keeps each goods in one run even when two goods have the
// same code.
QString BuildStoreMatrixSQL()
{
    return QStringLiteral("SELECT a.GoodsNo, a.GoodsCode, a.GoodsName, a.StoreNo, SUM(a.Quantity) AS Quantity "
                          "FROM v_CKXSDetail a WHERE (%s) GROUP BY a.GoodsNo, a.GoodsCode, a.GoodsName, a.StoreNo "
                          "ORDER BY a.GoodsCode, a.GoodsNo, a.StoreNo");
}

db::DataSet PivotSizeMatrix(SizeMatrixKind kind, const QList<MatrixColumn> &sizes, const db::DataSet &longForm)
{
    const MatrixLayout &layout = layoutOf(kind);
    QHash<QString, int> columnOfSize;
    QList<QPair<QString, QString>> cells;
    for (int i = 0; i < sizes.size(); ++i) {
        // Size numbers are matched in upper case, here and in the lookup below, so a difference in
        // case does not cost a row its column.
        columnOfSize.insert(sizes[i].no.toUpper(), i);
        // Field names are built from the position and only the title from the size name. For sales
        // a second size called L gives Size2Quantity titled "L|Qty" and Size2Amount titled
        // "L|Amount".
        for (int v = 0; v < layout.values.size(); ++v)
            cells.append({QStringLiteral("Size%1%2").arg(i + 1).arg(QLatin1String(layout.values[v])),
                          sizes[i].name + QLatin1String(layout.suffixes[v])});
    }
    const int sizeNo = longForm.fieldIndex(QStringLiteral("SizeNo"));
    return pivot(longForm, fieldIndexes(longForm, layout.keys), layout.fixed, cells, int(layout.values.size()),
                 layout.values, layout.total ? QStringLiteral("Total") : QString(), [&](int row) {
                     // A size missing from the list gives -1: the row fills no cell but still
                     // counts in the row's total.
                     return columnOfSize.value(longForm.valueAt(row, sizeNo).toString().toUpper(), -1);
                 });
}

db::DataSet PivotStoreMatrix(const QList<MatrixColumn> &stores, const db::DataSet &longForm)
{
    QHash<QString, int> columnOfStore;
    QList<QPair<QString, QString>> cells;
    for (int i = 0; i < stores.size(); ++i) {
        columnOfStore.insert(stores[i].no.toUpper(), i);
        // Names count from 1 while the lookup holds positions from 0: the first warehouse is
        // Store1 at column 0.
        cells.append({QStringLiteral("Store%1").arg(i + 1), stores[i].name});
    }
    static const QList<FixedColumn> fixed{{"Goods Code", "GoodsCode", 18}, {"Goods Name", "GoodsName", 25}};
    const int storeNo = longForm.fieldIndex(QStringLiteral("StoreNo"));
    // GoodsNo alone is the key, though it is not shown: two goods with the same code and name keep
    // separate rows.
    return pivot(longForm, fieldIndexes(longForm, {"GoodsNo"}), fixed, cells, 1, {"Quantity"}, QStringLiteral("TotalQty"),
                 [&](int row) { return columnOfStore.value(longForm.valueAt(row, storeNo).toString().toUpper(), -1); });
}

Result<db::DataSet> OpenSizeMatrix(db::Connection &connection, SizeMatrixKind kind, const QList<MatrixColumn> &sizes,
                                   const frame::SqlCondition &condition)
{
    // The sizes do not restrict the query; they only decide which rows find a column in the pivot.
    auto longForm = openLongForm(connection, BuildSizeMatrixSQL(kind), condition);
    if (!longForm)
        return longForm;
    return PivotSizeMatrix(kind, sizes, *longForm);
}

Result<db::DataSet> OpenStoreMatrix(db::Connection &connection, const QList<MatrixColumn> &stores,
                                    const frame::SqlCondition &condition)
{
    auto longForm = openLongForm(connection, BuildStoreMatrixSQL(), condition);
    if (!longForm)
        return longForm;
    return PivotStoreMatrix(stores, *longForm);
}

} // namespace tvx::masterdata
