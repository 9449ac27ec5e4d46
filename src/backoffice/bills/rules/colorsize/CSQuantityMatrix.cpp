/*
 * Shows the quantities of one bill line as a grid of colours and sizes and writes the edited grid
 * back to the colour/size rows. Cells hold text as it was typed: load fills them from the rows,
 * setText changes them, and CellQuantity turns them into numbers when totals are asked for or save
 * runs. Storage goes by colour and size, while columns and rows on screen depend on which of the
 * two runs across; memberAt translates between them. save goes through check first, so a text that
 * is no quantity stops it before a row is touched.
 */
#include "backoffice/bills/rules/colorsize/CSQuantityMatrix.h"

#include "platform/db/Scale.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace tvx::bills {

namespace {

const QString TotalText = QStringLiteral("Total");

// Upper case makes the keys match without regard to letter case, as FindColorSizeRow does. The
// separator keeps "1" with "23" apart from "12" with "3".
QString key(const QString &colorNo, const QString &sizeNo) { return colorNo.toUpper() + u'\x1f' + sizeNo.toUpper(); }

void setIfPresent(db::DataSet &rows, const QString &field, const QVariant &value)
{
    if (rows.hasField(field))
        rows.setValue(field, value);
}

} // namespace

// Empty text is the quantity 0, while no value means the text is not a quantity: "1e3", "1,5" and
// a lone "-" all give none.
std::optional<double> CellQuantity(const QString &text)
{
    // Checked before converting: a plain decimal, as the cells let it be typed ("7." and ".5"
    // included), never an exponent, "nan" or "inf".
    static const QRegularExpression decimal(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok ? std::optional<double>(db::roundToScale(value, db::QuantityScale)) : std::nullopt;
}

QString QuantityCellText(double value)
{
    // Rounded before the test for 0, so that a value too small for the scale shows as an empty
    // cell too.
    const double rounded = db::roundToScale(value, db::QuantityScale);
    if (rounded == 0)
        return {};
    QString text = QString::number(rounded, 'f', db::QuantityScale);
    // With a scale of 3, say, "12.500" becomes "12.5", and "10.000" becomes "10." and then "10".
    // The decimal point stops the loop before it reaches the zeros of the whole number.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// Gives the first matching row, or -1 when there is none or the colour or size field is missing.
// Rows without a SerialNo field are matched by colour and size alone.
int FindColorSizeRow(const db::DataSet &rows, int serialNo, const QString &colorNo, const QString &sizeNo)
{
    const int serial = rows.fieldIndex(QStringLiteral("SerialNo"));
    const int color = rows.fieldIndex(QStringLiteral("ColorNo"));
    const int size = rows.fieldIndex(QStringLiteral("SizeNo"));
    if (color < 0 || size < 0)
        return -1;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (serial >= 0 && rows.valueAt(row, serial).toInt() != serialNo)
            continue;
        if (rows.valueAt(row, color).toString().compare(colorNo, Qt::CaseInsensitive) == 0
            && rows.valueAt(row, size).toString().compare(sizeNo, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

// The cell count is taken from the members because the parameters have been moved from by then.
// This works only while m_cells is declared after m_colors and m_sizes, since members are
// initialized in order of declaration.
CSQuantityMatrix::CSQuantityMatrix(QList<MatrixColumn> colors, QList<MatrixColumn> sizes)
    : m_colors(std::move(colors)), m_sizes(std::move(sizes)), m_cells(m_colors.size() * m_sizes.size())
{
}

// Column 0 holds the row names. Three sizes across with a total column give 5 columns: names in 0,
// quantities in 1 to 3, totals in 4.
int CSQuantityMatrix::columnCount() const { return 1 + int(across().size()) + (hasTotalColumn() ? 1 : 0); }

int CSQuantityMatrix::rowCount() const { return 1 + int(down().size()) + (hasTotalRow() ? 1 : 0); }

bool CSQuantityMatrix::isDataCell(int column, int row) const
{
    return column >= 1 && column <= across().size() && row >= 1 && row <= down().size();
}

bool CSQuantityMatrix::isTotalCell(int column, int row) const
{
    if (column < 1 || row < 1 || column >= columnCount() || row >= rowCount())
        return false;
    // The corner where the total row and total column meet counts as a total cell too.
    return (hasTotalColumn() && column == columnCount() - 1) || (hasTotalRow() && row == rowCount() - 1);
}

std::optional<CSQuantityMatrix::Member> CSQuantityMatrix::memberAt(int column, int row) const
{
    if (!isDataCell(column, row))
        return std::nullopt;
    // Grid positions start at 1 and members at 0. Column 3, row 2 is colour 1 and size 2 while
    // sizes run across, and colour 2 and size 1 otherwise.
    return m_sizesAcross ? Member{row - 1, column - 1} : Member{column - 1, row - 1};
}

// A cell whose text is no quantity counts as 0 here, so totals can be shown while the grid still
// holds bad text; check is what reports it.
double CSQuantityMatrix::colorTotal(int color) const
{
    double total = 0;
    for (int size = 0; size < m_sizes.size(); ++size)
        total += CellQuantity(cell(color, size)).value_or(0);
    return total;
}

double CSQuantityMatrix::sizeTotal(int size) const
{
    double total = 0;
    for (int color = 0; color < m_colors.size(); ++color)
        total += CellQuantity(cell(color, size)).value_or(0);
    return total;
}

// The comparison covers both orientations: a row with sizes across, or a column with colours
// across, is a colour, and the other two cases are sizes.
double CSQuantityMatrix::lineTotal(bool ofRow, int index) const
{
    // Rows are colours while sizes run across.
    return ofRow == m_sizesAcross ? colorTotal(index) : sizeTotal(index);
}

double CSQuantityMatrix::grandTotal() const
{
    double total = 0;
    for (int color = 0; color < m_colors.size(); ++color)
        total += colorTotal(color);
    return db::roundToScale(total, db::QuantityScale);
}

QString CSQuantityMatrix::text(int column, int row) const
{
    const int acrossCount = int(across().size());
    const int downCount = int(down().size());
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount() || (row == 0 && column == 0))
        return {};
    if (row == 0)
        return column <= acrossCount ? across().at(column - 1).name : TotalText;
    if (column == 0)
        return row <= downCount ? down().at(row - 1).name : TotalText;
    // A data cell returns its stored text unchanged, so unfinished input such as "7." stays
    // visible as typed.
    if (const auto member = memberAt(column, row))
        return cell(member->color, member->size);
    const bool totalColumn = column > acrossCount;
    const bool totalRow = row > downCount;
    if (totalColumn && totalRow)
        return QuantityCellText(grandTotal());
    // Only total cells get here, and the corner was answered above. A cell in the total column
    // sums its row, and one in the total row sums its column.
    return totalColumn ? QuantityCellText(lineTotal(true, row - 1)) : QuantityCellText(lineTotal(false, column - 1));
}

// Headers and totals refuse the text and give false. A data cell takes any text; whether it is a
// quantity is judged later by check.
bool CSQuantityMatrix::setText(int column, int row, const QString &text)
{
    const auto member = memberAt(column, row);
    if (!member)
        return false;
    cell(member->color, member->size) = text;
    return true;
}

void CSQuantityMatrix::load(const db::DataSet &rows, const QString &field, int serialNo)
{
    const int value = rows.fieldIndex(field);
    const int serial = rows.fieldIndex(QStringLiteral("SerialNo"));
    const int colorNo = rows.fieldIndex(QStringLiteral("ColorNo"));
    const int sizeNo = rows.fieldIndex(QStringLiteral("SizeNo"));
    // One pass over the rows: a goods of many colours and sizes has as many rows as cells.
    QHash<QString, int> rowOf;
    // Walking backwards lets the first of several rows with the same colour and size win, because
    // insert replaces the earlier entry. That is the row FindColorSizeRow finds, so load shows the
    // row that save will change. If a needed field is missing, the loop does not run and every
    // cell ends up empty.
    for (int row = rows.rowCount() - 1; row >= 0 && value >= 0 && colorNo >= 0 && sizeNo >= 0; --row)
        if (serial < 0 || rows.valueAt(row, serial).toInt() == serialNo)
            rowOf.insert(key(rows.valueAt(row, colorNo).toString(), rows.valueAt(row, sizeNo).toString()), row);
    for (int color = 0; color < m_colors.size(); ++color)
        for (int size = 0; size < m_sizes.size(); ++size) {
            const int row = rowOf.value(key(m_colors[color].no, m_sizes[size].no), -1);
            cell(color, size) = row < 0 ? QString() : QuantityCellText(rows.valueAt(row, value).toDouble());
        }
}

Status CSQuantityMatrix::check() const
{
    if (m_colors.isEmpty())
        return Status::failure(QLatin1String(NoColorsText));
    if (m_sizes.isEmpty())
        return Status::failure(QLatin1String(NoSizesText));
    for (int color = 0; color < m_colors.size(); ++color)
        for (int size = 0; size < m_sizes.size(); ++size)
            if (!CellQuantity(cell(color, size)))
                return Status::failure(QStringLiteral("\"%1\" is no quantity (colour %2, size %3): nothing was changed!")
                                           .arg(cell(color, size), m_colors[color].name, m_sizes[size].name));
    return {};
}

Result<double> CSQuantityMatrix::save(db::DataSet &rows, const CSLineTarget &line) const
{
    if (Status st = check(); !st)
        return Result<double>::failure(st.error());
    // All needed fields are checked before the first change, so the later writes and the clean-up
    // can rely on them.
    for (const QString &needed : {line.field, QStringLiteral("SerialNo"), QStringLiteral("ColorNo"), QStringLiteral("SizeNo")})
        if (!rows.hasField(needed))
            return Result<double>::failure(QStringLiteral("The colour/size rows have no field %1.").arg(needed));
    // Completes an edit still open on the current row before the loop moves to other rows.
    if (Status st = rows.post(); !st)
        return Result<double>::failure(st.error());
    // Only the quantity field decides whether a row exists. A 0 there deletes the row, while a 0
    // in another field is written and the row stays.
    const bool quantity = line.field.compare(QLatin1String(QuantityFieldName), Qt::CaseInsensitive) == 0;
    double total = 0;
    QSet<QString> shown;
    for (int color = 0; color < m_colors.size(); ++color)
        for (int size = 0; size < m_sizes.size(); ++size) {
            const MatrixColumn &c = m_colors[color];
            const MatrixColumn &s = m_sizes[size];
            // Dereferenced without a test because check has already read every cell successfully.
            const double value = *CellQuantity(cell(color, size));
            // Noted for every grid cell, even one with 0, so that the clean-up below spares rows
            // whose colour and size the grid shows.
            shown.insert(key(c.no, s.no));
            // Searched afresh for each cell, since deleting and adding rows in this loop can make
            // an earlier row number wrong.
            const int row = FindColorSizeRow(rows, line.serialNo, c.no, s.no);
            if (row >= 0) {
                rows.setCurrentRow(row);
                if (value == 0 && quantity) {
                    rows.deleteCurrent();
                    continue;
                }
                if (!rows.setValue(line.field, value))
                    return Result<double>::failure(QStringLiteral("The quantity %1 could not be written.").arg(value));
            } else {
                // An empty cell without a row needs no new one, whichever field is being saved.
                if (value == 0)
                    continue;
                if (!rows.append())
                    return Result<double>::failure(QStringLiteral("A colour/size row could not be added."));
                setIfPresent(rows, QStringLiteral("OrderNo"), line.orderNo);
                setIfPresent(rows, QStringLiteral("SerialNo"), line.serialNo);
                setIfPresent(rows, QStringLiteral("GoodsNo"), line.goodsNo);
                setIfPresent(rows, QStringLiteral("ColorNo"), c.no);
                setIfPresent(rows, QStringLiteral("ColorName"), c.name);
                setIfPresent(rows, QStringLiteral("SizeNo"), s.no);
                setIfPresent(rows, QStringLiteral("SizeName"), s.name);
                if (!rows.setValue(line.field, value))
                    return Result<double>::failure(QStringLiteral("The quantity %1 could not be written.").arg(value));
            }
            if (Status st = rows.post(); !st)
                return Result<double>::failure(st.error());
            total += value;
        }
    const int serial = rows.fieldIndex(QStringLiteral("SerialNo"));
    const int colorNo = rows.fieldIndex(QStringLiteral("ColorNo"));
    const int sizeNo = rows.fieldIndex(QStringLiteral("SizeNo"));
    // Removes this line's rows whose colour or size the grid does not have; rows of other lines
    // are kept. Going from the last row to the first keeps a deletion from moving rows still to be
    // visited.
    for (int row = rows.rowCount() - 1; row >= 0; --row) {
        if (rows.valueAt(row, serial).toInt() != line.serialNo
            || shown.contains(key(rows.valueAt(row, colorNo).toString(), rows.valueAt(row, sizeNo).toString())))
            continue;
        rows.setCurrentRow(row);
        rows.deleteCurrent();
    }
    return db::roundToScale(total, db::QuantityScale);
}

} // namespace tvx::bills
