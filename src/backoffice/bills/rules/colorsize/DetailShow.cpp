/*
 * Builds the display of a bill's detail lines in which a line with goods is followed by its
 * colour/size quantities, spread over the columns F1..Fn. OpenDetailShow runs the steps in order:
 * count the widest line, query an empty result with that many columns, read the names, fill the
 * rows, mask the cost columns. Counting and filling group the rows through the same helper and
 * must get the same mode, or the columns may not suffice for the headings. DetailShowColumns needs
 * that count and mode too, so that the grid matches the data set.
 */
#include "backoffice/bills/rules/colorsize/DetailShow.h"

#include "backoffice/bills/rules/colorsize/CSQuantityMatrix.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <algorithm>

namespace tvx::bills {

namespace {

constexpr int CSColumnWidth = 55;

struct LineCS {
    QString headingNo; // the number across (a size in size across)
    QString labelNo;   // the number down
    double quantity;
};

using LineRows = QHash<int, QList<LineCS>>;

// The colour/size rows of every line by SerialNo, each in ascending number across, then down.
// One pass over the rows: a large bill has tens of thousands of them.
LineRows rowsByLine(const db::DataSet &colorSizes, CSDisplayMode mode)
{
    const bool bySize = mode == CSDisplayMode::SizeAcross;
    // Field positions are resolved before the loop, so that no name is looked up per row.
    const int serial = colorSizes.fieldIndex(QStringLiteral("SerialNo"));
    const int color = colorSizes.fieldIndex(QStringLiteral("ColorNo"));
    const int size = colorSizes.fieldIndex(QStringLiteral("SizeNo"));
    const int quantity = colorSizes.fieldIndex(QStringLiteral("Quantity"));
    LineRows byLine;
    for (int row = 0; row < colorSizes.rowCount(); ++row) {
        const QString colorNo = colorSizes.valueAt(row, color).toString();
        const QString sizeNo = colorSizes.valueAt(row, size).toString();
        byLine[colorSizes.valueAt(row, serial).toInt()].append(
            {bySize ? sizeNo : colorNo, bySize ? colorNo : sizeNo, colorSizes.valueAt(row, quantity).toDouble()});
    }
    // Numbers compare as text, so "10" comes before "9". Rows equal in both numbers keep their
    // data set order, because the sort is stable.
    for (QList<LineCS> &rows : byLine)
        std::stable_sort(rows.begin(), rows.end(), [](const LineCS &a, const LineCS &b) {
            const int heading = a.headingNo.compare(b.headingNo, Qt::CaseInsensitive);
            return heading != 0 ? heading < 0 : a.labelNo.compare(b.labelNo, Qt::CaseInsensitive) < 0;
        });
    return byLine;
}

// Distinct numbers in the order met, compared without regard to case.
void addDistinct(QStringList &list, const QString &no)
{
    // The spelling met first stays: with "a1" in the list, "A1" is not added.
    if (!list.contains(no, Qt::CaseInsensitive))
        list.append(no);
}

QString fieldOfColumn(int i) { return QStringLiteral("F%1").arg(i + 1); }

} // namespace

Result<CSNames> ReadCSNames(db::Connection &connection)
{
    CSNames names;
    // Each statement is paired with a pointer into names, so one loop fills both hashes.
    for (auto [sql, target] : {std::pair{QStringLiteral("SELECT ColorNo, ColorName FROM JBColor"), &names.colors},
                               std::pair{QStringLiteral("SELECT SizeNo, SizeName FROM JBSize"), &names.sizes}}) {
        auto rows = connection.query(sql);
        if (!rows)
            return Result<CSNames>::failure(rows.error());
        // Keys are stored in upper case, so a lookup has to convert its number as well, as
        // FillDetailShow does. Of two numbers differing only in case the later row's name wins.
        for (int row = 0; row < rows->rowCount(); ++row)
            target->insert(rows->valueAt(row, 0).toString().toUpper(), rows->valueAt(row, 1).toString());
    }
    return names;
}

// Takes the maximum over the lines, not the distinct numbers of the whole bill: a line in S, M and
// L and another in XL alone give 3. A line without colour/size rows counts 0, and rows whose
// SerialNo belongs to no line have no effect.
int CountLineColorSizes(const db::DataSet &lines, const db::DataSet &colorSizes, CSDisplayMode mode)
{
    const LineRows byLine = rowsByLine(colorSizes, mode);
    const int serial = lines.fieldIndex(QStringLiteral("SerialNo"));
    int most = 0;
    for (int line = 0; line < lines.rowCount(); ++line) {
        QStringList distinct;
        for (const LineCS &row : byLine.value(lines.valueAt(line, serial).toInt()))
            addDistinct(distinct, row.headingNo);
        most = std::max(most, int(distinct.size()));
    }
    return most;
}

// WHERE 1=2 yields the columns without a row. GoodsCode is selected again under each further name
// just to get a text column; its value is never read. A count of 2 adds F1, F2 and CSName, a count
// of 0 only CSName.
QString BuildDetailShowSQL(const QString &detailTable, int count)
{
    // A table name cannot be bound as a parameter and goes into the statement text, so it has to
    // be a plain identifier.
    if (!db::isValidIdentifier(detailTable))
        return {};
    QString sql = QStringLiteral("SELECT a.*, b.GoodsCode, b.GoodsName, b.BaseUnit, ");
    for (int i = 0; i < count; ++i)
        sql += QStringLiteral("b.GoodsCode AS %1, ").arg(fieldOfColumn(i));
    return sql + QStringLiteral("b.GoodsCode AS CSName FROM %1 a LEFT JOIN JBGoods b ON a.GoodsNo = b.GoodsNo WHERE 1=2")
                     .arg(detailTable);
}

// A line with n distinct numbers down gives n + 2 rows: sizes S and M across with colours 01 and
// 02 down give the line's copy headed S and M, a row for 01, a row for 02 and the spacer. A line
// with goods but no colour/size rows still gets its copy and the spacer. On a failure the rows
// posted so far remain in show.
Status FillDetailShow(db::DataSet &show, const db::DataSet &lines, const db::DataSet &colorSizes, CSDisplayMode mode,
                      const CSNames &names)
{
    // Only SizeAcross is tested, here and in rowsByLine, so any other mode is laid out with
    // colours across.
    const QHash<QString, QString> &headingNames = mode == CSDisplayMode::SizeAcross ? names.sizes : names.colors;
    const QHash<QString, QString> &labelNames = mode == CSDisplayMode::SizeAcross ? names.colors : names.sizes;
    const LineRows byLine = rowsByLine(colorSizes, mode);
    // Which column of the display each line column fills, resolved once.
    QList<std::pair<int, int>> copied;
    // A line field that the display lacks is left out of the copy.
    for (int field = 0; field < lines.fieldCount(); ++field)
        if (const int target = show.fieldIndex(lines.field(field).name); target >= 0)
            copied.append({field, target});
    for (int line = 0; line < lines.rowCount(); ++line) {
        if (lines.value(line, QStringLiteral("GoodsNo")).toString().isEmpty())
            continue;
        const QVariant orderNo = lines.value(line, QStringLiteral("OrderNo"));
        const QVariant serialNo = lines.value(line, QStringLiteral("SerialNo"));
        const QList<LineCS> rows = byLine.value(serialNo.toInt());
        QStringList headings;
        QStringList labels;
        for (const LineCS &row : rows) {
            addDistinct(headings, row.headingNo);
            addDistinct(labels, row.labelNo);
        }
        if (!show.append())
            return Status::failure(QStringLiteral("A display row could not be added."));
        for (auto [field, target] : copied)
            show.setValue(target, lines.valueAt(line, field));
        // On the line's own row the F columns hold headings, not quantities, since F1 may be S for
        // one line and 38 for the next. A number without a name is shown itself.
        for (int i = 0; i < headings.size(); ++i)
            show.setValue(fieldOfColumn(i), headingNames.value(headings[i].toUpper(), headings[i]));
        if (Status st = show.post(); !st)
            return st;
        // The rows are sorted by heading first, so the labels come in the order met there: colour
        // 02 in size 1 precedes colour 01 that exists only in size 2.
        for (const QString &label : labels) {
            if (!show.append())
                return Status::failure(QStringLiteral("A display row could not be added."));
            show.setValue(QStringLiteral("OrderNo"), orderNo);
            show.setValue(QStringLiteral("SerialNo"), serialNo);
            show.setValue(QStringLiteral("CSName"), labelNames.value(label.toUpper(), label));
            for (const LineCS &row : rows)
                if (row.labelNo.compare(label, Qt::CaseInsensitive) == 0) {
                    const int i = int(headings.indexOf(row.headingNo));
                    // The F columns are text, so the quantity is formatted here; a quantity of 0
                    // leaves the cell blank.
                    show.setValue(fieldOfColumn(i), QuantityCellText(row.quantity));
                }
            if (Status st = show.post(); !st)
                return st;
        }
        if (!show.append())
            return Status::failure(QStringLiteral("A display row could not be added."));
        show.setValue(QStringLiteral("OrderNo"), orderNo);
        show.setValue(QStringLiteral("SerialNo"), serialNo);
        show.setValue(QStringLiteral("GoodsNo"), lines.value(line, QStringLiteral("GoodsNo")));
        if (Status st = show.post(); !st)
            return st;
    }
    // The appends moved the current row along; the display is handed over standing on its first
    // row.
    show.first();
    return {};
}

Result<db::DataSet> OpenDetailShow(db::Connection &connection, const frame::LoginContext &login,
                                   const QString &detailTable, const db::DataSet &lines, const db::DataSet &colorSizes,
                                   CSDisplayMode mode)
{
    // The count comes first because the statement fixes the number of F columns, and the fill can
    // add none.
    const QString sql = BuildDetailShowSQL(detailTable, CountLineColorSizes(lines, colorSizes, mode));
    if (sql.isEmpty())
        return Result<db::DataSet>::failure(QStringLiteral("The bill has no detail table to show."));
    auto show = connection.query(sql);
    if (!show)
        return show;
    auto names = ReadCSNames(connection);
    if (!names)
        return Result<db::DataSet>::failure(names.error());
    if (Status st = FillDetailShow(*show, lines, colorSizes, mode, *names); !st)
        return Result<db::DataSet>::failure(st.error());
    // A detail table need not have the cost fields, so only those present in the result get the
    // format.
    for (const QString &cost : {QStringLiteral("CKPrice"), QStringLiteral("CKAmount")})
        if (show->hasField(cost))
            if (Status st = frame::SetCostPriceFormat(connection, login, *show, cost); !st)
                return Result<db::DataSet>::failure(st.error());
    return show;
}

// Fields other than the two cost columns are answered without asking for the right. For those two,
// a data set with the one field and no rows is enough: SetCostPriceFormat sets its display format,
// and a leading * there means hidden.
Result<bool> IsCostFieldMasked(db::Connection &connection, const frame::LoginContext &login, const QString &field)
{
    if (field.compare(QStringLiteral("CKPrice"), Qt::CaseInsensitive) != 0
        && field.compare(QStringLiteral("CKAmount"), Qt::CaseInsensitive) != 0)
        return false;
    // The right is read where the grids read it, through the format it gives a field.
    db::DataSet probe({{field, QMetaType::Double}});
    if (Status st = frame::SetCostPriceFormat(connection, login, probe, field); !st)
        return Result<bool>::failure(st.error());
    return probe.field(0).displayFormat.startsWith(u'*');
}

// With a count of 2, the line columns GoodsCode and Quantity become GoodsCode, CSName, F1, F2,
// Quantity. Quantity itself stays, as it holds the line's total on the copied row.
QList<grid::GridColumn> DetailShowColumns(const QList<grid::GridColumn> &lineColumns, int count, CSDisplayMode mode)
{
    const bool bySize = mode == CSDisplayMode::SizeAcross;
    QList<grid::GridColumn> columns;
    for (grid::GridColumn column : lineColumns) {
        if (column.field.compare(QLatin1String(QuantityFieldName), Qt::CaseInsensitive) == 0) {
            grid::GridColumn label;
            label.field = QStringLiteral("CSName");
            label.caption = bySize ? QStringLiteral("Color") : QStringLiteral("Size");
            label.width = CSColumnWidth;
            label.readOnly = true;
            columns.append(label);
            for (int i = 0; i < count; ++i) {
                grid::GridColumn across = label;
                across.field = fieldOfColumn(i);
                // The part after the bar is blank because the headings differ from line to line
                // and stand in the rows instead.
                across.caption = bySize ? QStringLiteral("Size| ") : QStringLiteral("Color| ");
                columns.append(across);
            }
        }
        column.readOnly = true;
        columns.append(column);
    }
    return columns;
}

} // namespace tvx::bills
