/*
 * Builds lists of barcode labels and turns them into output for printing. A list starts from the
 * fields of EmptyLabelList and is filled either from a goods' barcodes or from a bill; each row
 * says in Num how many labels it wants. LabelCopies expands that into one row per label, and both
 * the worksheet and the text files are made from the expanded rows. Nothing is written to the
 * database.
 */
#include "backoffice/masterdata/rules/BarcodeLabels.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/excel/CodePageEncoder.h"

#include <QDir>
#include <QFile>

#include <array>
#include <limits>

namespace tvx::masterdata {

namespace {

db::FieldInfo textField(const QString &name)
{
    return {name, QMetaType::QString, {}, {}, false};
}

db::FieldInfo numberField(const QString &name, QMetaType::Type type = QMetaType::Double)
{
    return {name, type, {}, {}, false};
}

// Values are matched by field name, so the column order of a query does not matter. A list field
// the query lacks becomes null, as GoodsTypeName and PL do for AppendGoodsLabels, and a query
// column the list lacks is dropped.
void appendRows(const db::DataSet &source, db::DataSet &list)
{
    for (int row = 0; row < source.rowCount(); ++row) {
        QList<QVariant> values;
        values.reserve(list.fieldCount());
        for (int f = 0; f < list.fieldCount(); ++f) {
            const QString &name = list.field(f).name;
            values.append(source.hasField(name) ? source.value(row, name) : QVariant());
        }
        list.appendLoadedRow(std::move(values));
    }
}

// "128.5", "12", as the selling price is printed on the label; empty when there is none.
QString priceText(const QVariant &price)
{
    if (price.isNull() || price.toString().isEmpty())
        return {};
    // Four fixed decimals guarantee a decimal point, which stops the trimming: 128.5 goes from
    // "128.5000" to "128.5", and 100 from "100.0000" over "100." to "100" without losing its own
    // zeros. A price of 0 prints as "0", unlike a missing one.
    QString text = QString::number(price.toDouble(), 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

// The field names here are the contract with the queries below: appendRows and LabelCopies copy by
// these names, so a renamed field needs the same name as a column or alias in the SQL.
db::DataSet EmptyLabelList()
{
    return db::DataSet({textField(QStringLiteral("GoodsCode")), textField(QStringLiteral("GoodsName")),
                        numberField(QStringLiteral("BRefPrice")), numberField(QStringLiteral("SRefPrice")),
                        textField(QStringLiteral("BarCode")), textField(QStringLiteral("ColorName")),
                        textField(QStringLiteral("SizeName")), numberField(QStringLiteral("Num"), QMetaType::Int),
                        textField(QStringLiteral("GoodsTypeName")), textField(QStringLiteral("PL"))});
}

Status AppendGoodsLabels(db::Connection &connection, const QString &goodsNo, db::DataSet &list)
{
    // The inner joins leave out a barcode whose colour or size row does not exist. A goods without
    // barcodes adds no row and still succeeds.
    auto rows = connection.query(
        QStringLiteral("SELECT g.GoodsCode, g.GoodsName, g.BRefPrice, g.SRefPrice, a.BarCode, c.ColorName, s.SizeName, 1 AS Num "
                       "FROM JBClothBarcode a JOIN JBGoods g ON g.GoodsNo = a.GoodsNo "
                       "JOIN JBColor c ON c.ColorNo = a.ColorNo JOIN JBSize s ON s.SizeNo = a.SizeNo "
                       "WHERE a.GoodsNo = :GoodsNo ORDER BY c.ColorCode, s.SizeCode, a.BarCode"),
        {{QStringLiteral("GoodsNo"), goodsNo}});
    if (!rows)
        return Status::failure(rows.error());
    appendRows(*rows, list);
    return {};
}

Result<db::DataSet> BillLabels(db::Connection &connection, const QString &detailTable, const QString &csTable,
                               const QString &orderNo)
{
    // Table names cannot be bound as parameters and go into the statement text, so they must pass
    // as identifiers first; the order number is bound.
    if (!db::isValidIdentifier(detailTable) || !db::isValidIdentifier(csTable))
        return Result<db::DataSet>::failure(QStringLiteral("%1, %2: not a table name.").arg(detailTable, csTable));
    // Goods, colour and size are reached through the barcode row, not through the bill line, which
    // is why a line without barcode has no texts. Two barcodes for the same goods, colour and size
    // give two rows with the full quantity each: a quantity of 3 then makes 6 labels. Note that %1
    // is the colour/size table and %2 the detail table, the reverse of the parameter order.
    auto rows = connection.query(
        QStringLiteral("SELECT g.GoodsCode, g.GoodsName, t.GoodsTypeName, g.Clolor AS PL, g.BRefPrice, g.SRefPrice, "
                       "b.BarCode, c.ColorName, s.SizeName, cs.Quantity AS Num "
                       "FROM %1 cs JOIN %2 d ON d.OrderNo = cs.OrderNo AND d.SerialNo = cs.SerialNo "
                       "LEFT JOIN JBClothBarcode b ON b.GoodsNo = d.GoodsNo AND b.ColorNo = cs.ColorNo AND b.SizeNo = cs.SizeNo "
                       "LEFT JOIN JBGoods g ON g.GoodsNo = b.GoodsNo "
                       "LEFT JOIN JBGoodsType t ON t.GoodsTypeNo = g.GoodsTypeNo "
                       "LEFT JOIN JBColor c ON c.ColorNo = b.ColorNo LEFT JOIN JBSize s ON s.SizeNo = b.SizeNo "
                       "WHERE cs.OrderNo = :OrderNo ORDER BY cs.SerialNo, cs.ColorNo, cs.SizeNo, b.BarCode")
            .arg(csTable, detailTable),
        {{QStringLiteral("OrderNo"), orderNo}});
    if (!rows)
        return Result<db::DataSet>::failure(rows.error());
    db::DataSet list = EmptyLabelList();
    appendRows(*rows, list);
    return list;
}

db::DataSet LabelCopies(const db::DataSet &list)
{
    db::DataSet copies = EmptyLabelList();
    const int num = list.fieldIndex(QStringLiteral("Num"));
    for (int row = 0; row < list.rowCount(); ++row) {
        // A null or non-numeric Num reads as 0 and gives no label.
        const int count = list.valueAt(row, num).toInt();
        QList<QVariant> values;
        for (int f = 0; f < copies.fieldCount(); ++f) {
            const QString &name = copies.field(f).name;
            // Num is set to 1 because each copy stands for one label: a row with Num 3 becomes
            // three rows of 1, and expanding the result again would change nothing.
            values.append(name == QLatin1String("Num") ? QVariant(1) : list.value(row, name));
        }
        for (int i = 0; i < count; ++i)
            copies.appendLoadedRow(values);
    }
    return copies;
}

db::DataSet LabelSheetRows(const db::DataSet &list)
{
    // Each pair is a list field and its worksheet title, in the order of the sheet's columns. Num
    // is left out, since the number of rows already carries it.
    const std::array<std::pair<const char *, const char *>, 7> columns{{{"BarCode", "Bar Code"},
                                                                        {"GoodsCode", "Goods Code"},
                                                                        {"GoodsName", "Goods Name"},
                                                                        {"ColorName", "Color"},
                                                                        {"SizeName", "Size"},
                                                                        {"BRefPrice", "Purchase price"},
                                                                        {"SRefPrice", "Selling Price"}}};
    QList<db::FieldInfo> fields;
    for (const auto &[name, title] : columns) {
        // The column type follows from the field name: BRefPrice and SRefPrice become numbers and
        // the rest text, so a column added to the pairs above is typed by its ending too.
        const bool price = QLatin1String(name).endsWith(QLatin1String("Price"));
        fields.append({QLatin1String(name), price ? QMetaType::Double : QMetaType::QString, QLatin1String(title), {}, false});
    }
    db::DataSet sheet(fields);
    const db::DataSet copies = LabelCopies(list);
    for (int row = 0; row < copies.rowCount(); ++row) {
        QList<QVariant> values;
        for (const auto &column : columns)
            values.append(copies.value(row, QLatin1String(column.first)));
        sheet.appendLoadedRow(std::move(values));
    }
    return sheet;
}

// Negative rows lower the sum: Num 5 and -2 total 3, although LabelCopies makes 5 rows from the
// same list.
int LabelTotal(const db::DataSet &list)
{
    int total = 0;
    for (int row = 0; row < list.rowCount(); ++row)
        total += list.value(row, QStringLiteral("Num")).toInt();
    return total;
}

Status WriteLabelTextFiles(const QString &folder, const db::DataSet &list, const QString &codePage)
{
    // The code page is checked and the contents are built in memory before a file is opened, so an
    // unknown code page leaves existing files untouched.
    excel::CodePageEncoder encoder(codePage);
    if (!encoder.isValid())
        return Status::failure(QStringLiteral("The code page %1 is not known.").arg(codePage));
    // The order of these names must match the order of the texts in `line` below, because both are
    // joined by index.
    const std::array<const char *, 5> files{"Style.txt", "Price.txt", "Color.txt", "Size.txt", "BarCode.txt"};
    std::array<QByteArray, 5> contents;
    const db::DataSet copies = LabelCopies(list);
    for (int row = 0; row < copies.rowCount(); ++row) {
        const std::array<QString, 5> line{copies.value(row, QStringLiteral("GoodsCode")).toString(),
                                          priceText(copies.value(row, QStringLiteral("SRefPrice"))),
                                          copies.value(row, QStringLiteral("ColorName")).toString(),
                                          copies.value(row, QStringLiteral("SizeName")).toString(),
                                          copies.value(row, QStringLiteral("BarCode")).toString()};
        // The line end is added even when the text is empty; without it the later lines of that
        // file would move up and belong to the wrong label.
        for (size_t i = 0; i < files.size(); ++i)
            contents[i] += encoder.encode(line[i], std::numeric_limits<int>::max()) + QByteArrayLiteral("\r\n");
    }
    const QDir dir(folder);
    for (size_t i = 0; i < files.size(); ++i) {
        QFile file(dir.filePath(QLatin1String(files[i])));
        // QFile buffers its writes, so a full disk may show up at the flush; checking it here
        // reports the error, which the closing in the destructor could not return.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents[i]) != contents[i].size()
            || !file.flush())
            return Status::failure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    }
    return {};
}

} // namespace tvx::masterdata
