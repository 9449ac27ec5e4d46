/*
 * Brings a table read from an outside source into one of the book's master tables. The mapping
 * helpers pair source columns with destinations; RunImport resolves those pairs to column indexes,
 * replaces related names by their numbers in its own copy of the rows, builds the list of insert
 * columns and passes both to WriteImportRows. One transaction spans everything from the first
 * related record to the last row, so a failure on the way undoes the related records too. The plan
 * refers to insert columns by position, so the list may only grow at its end once a position has
 * been taken from it.
 */
#include "backoffice/crm/rules/ImportRun.h"

#include "backoffice/frame/routines/numbering/Numbering.h"
#include "platform/db/Connection.h"
#include "shared/routines/RowWriting.h"

#include <QHash>

namespace tvx::crm {

namespace {

const char *const CheckingLine = "------------The data is checking data----------------";
const char *const CheckedLine = "------------The data has completely Checked!--------------";
const char *const ImportingLine = "--------------The data is  importing------------";
const char *const ImportedLine = "--------------The data has completely imported!------------";

bool same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct Pair {
    int source;         // column of the source table
    QString destination;
};

// keyWidth is the width asked for when a new number is drawn; tree marks the tables whose new rows
// also need ParentNo and AutoCode.
struct RelatedTable {
    QString table;
    QString keyField;
    QString codeField;
    QString nameField;
    int keyWidth;
    bool tree;
};

// The three type tables are import targets as well, and importTargets gives them the same key
// width of 4; keep both places in step, or one table would be asked for keys of two widths.
// Department is answered after the switch, so that every path returns a value.
RelatedTable relatedTable(RelatedKind kind)
{
    switch (kind) {
    case RelatedKind::Brand:
        return {QStringLiteral("JBBrand"), QStringLiteral("BrandNo"), QStringLiteral("BrandCode"), QStringLiteral("BrandName"), 6, false};
    case RelatedKind::GoodsType:
        return {QStringLiteral("JBGoodsType"), QStringLiteral("GoodsTypeNo"), QStringLiteral("GoodsTypeCode"),
                QStringLiteral("GoodsTypeName"), 4, true};
    case RelatedKind::ClientType:
        return {QStringLiteral("JBClientType"), QStringLiteral("TypeNo"), QStringLiteral("TypeCode"), QStringLiteral("TypeName"), 4, true};
    case RelatedKind::SupplierType:
        return {QStringLiteral("JBSupplierType"), QStringLiteral("SupplierTypeNo"), QStringLiteral("SupplierTypeCode"),
                QStringLiteral("SupplierTypeName"), 4, true};
    case RelatedKind::Department:
        break;
    }
    return {QStringLiteral("JBDepartMent"), QStringLiteral("DepartmentNo"), QStringLiteral("DepartmentCode"),
            QStringLiteral("DepartmentName"), 4, true};
}

// The number of the related record of that name; a missing one is created with its number as
// code (and, in a type tree, under the root with its number as AutoCode).
Result<QString> relatedNumber(db::Connection &connection, const frame::LoginContext &login, const RelatedTable &t,
                              const QString &name)
{
    // A failed lookup and a number that was found both end here; an empty text without an error
    // means that no record has the name.
    const auto found = frame::LookupFieldValue(connection, t.table, t.nameField, t.keyField, name);
    if (!found || !found->isEmpty())
        return found;
    const auto key = frame::GetNewKeyNo(connection, login, t.table, t.keyField, t.keyWidth);
    if (!key)
        return key;
    // The new number is bound once and used in several places: a brand numbered "000007" gets that
    // as BrandNo and BrandCode, and a goods type numbered "0007" also gets it as AutoCode, under
    // ParentNo '0'.
    const QString sql = t.tree
        ? QStringLiteral("INSERT INTO %1 (%2, %3, %4, ParentNo, AutoCode) VALUES (:k, :k, :n, '0', :k)")
        : QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (:k, :k, :n)");
    const auto inserted = connection.execute(sql.arg(t.table, t.keyField, t.codeField, t.nameField),
                                             {{QStringLiteral("k"), *key}, {QStringLiteral("n"), name}});
    if (!inserted)
        return Result<QString>::failure(inserted.error());
    return *key;
}

// The value an empty column of a goods or member row the run inserts receives.
struct ColumnDefault {
    const char *column;
    ImportFill fill;
    QVariant value;
    const char *copyOf = nullptr; // CopyOfColumn
};

// These fills serve both a column nobody mapped and an empty cell in a mapped one. Goods without
// groups land in "001" for colour and size, the pair of groups that the plan's barcode rows are
// made for.
QList<ColumnDefault> defaultsOf(TargetExtras extras)
{
    if (extras == TargetExtras::Goods)
        return {{"CGroupNo", ImportFill::Constant, QStringLiteral("001")},
                {"SGroupNo", ImportFill::Constant, QStringLiteral("001")},
                {"CSOptions", ImportFill::Constant, 0},
                {"BarcodeType", ImportFill::Constant, 1},
                {"BarCode", ImportFill::CopyOfColumn, {}, "GoodsCode"}};
    if (extras == TargetExtras::Member)
        return {{"CardType", ImportFill::Constant, QStringLiteral("Common card")},
                {"SalesType", ImportFill::Constant, QStringLiteral("User-define discount")},
                {"Discount", ImportFill::HundredForZero, 100}};
    return {};
}

// The position of the column in the list, letter case ignored, or -1 when it is absent; callers
// use -1 both as a test and as the plan's mark for "no such column".
int indexOfColumn(const QList<ImportColumn> &columns, const QString &name)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (same(columns.at(i).name, name))
            return int(i);
    return -1;
}

} // namespace

// The first destination with a matching caption wins, and its column name is stored, not its
// caption. A source column without a match still gets its row, with an empty destination.
QList<ImportMapping> AutoMapColumns(const QStringList &sourceColumns, const QList<ImportDestination> &destinations)
{
    QList<ImportMapping> mapping;
    for (const QString &source : sourceColumns) {
        ImportMapping m{source, {}};
        for (const ImportDestination &d : destinations)
            if (same(d.caption, source)) {
                m.destination = d.column;
                break;
            }
        mapping << m;
    }
    return mapping;
}

// Source names must match exactly here, letter case included. An empty earlier choice is passed
// over, so the automatic match stands; if a source occurs twice in the earlier mapping, its last
// non-empty destination counts.
QList<ImportMapping> KeepDestinations(QList<ImportMapping> mapping, const QList<ImportMapping> &previous)
{
    for (ImportMapping &m : mapping)
        for (const ImportMapping &p : previous)
            if (p.source == m.source && !p.destination.isEmpty())
                m.destination = p.destination;
    return mapping;
}

// The related tables are listed whether or not their names are mapped: goods give JBGoods, JBBrand
// and JBGoodsType.
QStringList ImportedTables(const ImportTarget &target)
{
    QStringList tables{target.table};
    for (const RelatedName &r : target.related)
        tables << relatedTable(r.kind).table;
    return tables;
}

Result<ImportOutcome> RunImport(db::Connection &connection, const frame::LoginContext &login,
                                const ImportTarget &target, const SourceTable &source,
                                const QList<ImportMapping> &mapping, const ImportProgress &progress)
{
    using R = Result<ImportOutcome>;
    ImportOutcome outcome;
    QList<Pair> pairs;
    // Only rows with a destination and a source column that the table really has count as pairs.
    // With none left, the outcome goes back without lines and with checked false.
    for (const ImportMapping &m : mapping) {
        const int column = source.columnIndex(m.source);
        if (column >= 0 && !m.destination.isEmpty())
            pairs.append({column, m.destination});
    }
    if (pairs.isEmpty())
        return outcome;
    // When two source columns share a destination the first one wins, as it does in the list of
    // mapped insert columns below; the two must agree, or the report could name a row by a value
    // that was not inserted.
    const auto mappedFrom = [&pairs](const QString &destination) {
        for (const Pair &p : pairs)
            if (same(p.destination, destination))
                return p.source;
        return -1;
    };

    outcome.lines << QLatin1String(CheckingLine);
    // A target without a code field skips the check. Otherwise the code is tested before the name,
    // and the first one missing ends the run as a normal result, not a failure: the caller finds
    // the reason in the lines, and nothing has been written.
    if (!target.codeField.isEmpty()) {
        for (const auto &[field, message] : {std::pair{target.codeField, target.codeMessage}, {target.nameField, target.nameMessage}}) {
            if (mappedFrom(field) < 0) {
                outcome.lines << QStringLiteral("导入初始化失败！原因：在目的字段中没有") + message + QStringLiteral("字段。");
                return outcome;
            }
        }
    }
    outcome.lines << QLatin1String(CheckedLine);

    // The condition is false for every row, so the query brings back no data but still describes
    // the table's columns and their types.
    const auto shape = connection.query(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(target.table));
    if (!shape)
        return R::failure(shape.error());
    const auto typeOf = [&shape](const QString &name) {
        const int i = shape->fieldIndex(name);
        return i < 0 ? QMetaType::UnknownType : shape->field(i).type;
    };

    // Each return before the commit gives up all that was written since this point, including
    // related records already created.
    db::Transaction tx(connection);
    if (!tx.started())
        return R::failure(tx.beginStatus().error());

    // Related names become numbers in one pass before the inserts, one record per new name.
    QList<QList<QVariant>> rows = source.rows;
    QList<ImportColumn> columns;
    QStringList reserved{target.keyField};
    for (const RelatedName &related : target.related) {
        const int column = mappedFrom(related.nameColumn);
        if (column < 0)
            continue;
        const RelatedTable table = relatedTable(related.kind);
        QHash<QString, QString> numbers;
        for (QList<QVariant> &row : rows) {
            const QString name = row.value(column).toString().trimmed();
            // A blank name creates no related record; the cell is cleared so that spaces do not
            // reach the number column.
            if (name.isEmpty()) {
                row[column] = QVariant();
                continue;
            }
            // The cache spares a lookup for each repeated name: 500 rows with the same brand ask
            // the database once. It compares names exactly, so spellings that differ in letter
            // case are looked up separately.
            auto number = numbers.constFind(name);
            if (number == numbers.constEnd()) {
                const auto found = relatedNumber(connection, login, table, name);
                if (!found)
                    return R::failure(found.error());
                number = numbers.insert(name, *found);
            }
            row[column] = *number;
        }
        // The number column is reserved only when its name column is mapped. With BrandName
        // mapped, a direct mapping to BrandNo is dropped in favour of the number found; without
        // it, BrandNo can be mapped like any other column.
        if (typeOf(related.numberColumn) != QMetaType::UnknownType) {
            columns.append({related.numberColumn, ImportFrom::Related, column, typeOf(related.numberColumn)});
            reserved << related.numberColumn;
        }
    }
    const bool goods = target.extras == TargetExtras::Goods;
    const bool tree = target.extras == TargetExtras::TypeTree;
    // Columns that the run fills itself are reserved, so a mapping to one of them is ignored and
    // the insert does not name it twice.
    if (goods)
        reserved << QStringLiteral("DownLogNo");
    if (tree)
        reserved << QStringLiteral("ParentNo") << QStringLiteral("AutoCode");

    QList<ImportColumn> mapped;
    // Destinations the table lacks drop out here by their unknown type. That is how a name such as
    // BrandName is left out of the insert when the table stores only its number.
    for (const Pair &p : pairs) {
        const QMetaType::Type type = typeOf(p.destination);
        if (type != QMetaType::UnknownType && indexOfColumn(mapped, p.destination) < 0
            && !reserved.contains(p.destination, Qt::CaseInsensitive))
            mapped.append({p.destination, ImportFrom::Mapped, p.source, type});
    }
    columns = mapped + columns;
    const QList<ColumnDefault> defaults = defaultsOf(target.extras);
    // Defaults are added only for columns that the table has and the mapping left out.
    for (const ColumnDefault &d : defaults) {
        const QString name = QLatin1String(d.column);
        if (indexOfColumn(columns, name) < 0 && typeOf(name) != QMetaType::UnknownType)
            columns.append({name, ImportFrom::Default, -1, typeOf(name)});
    }
    // This second pass runs once all default columns are in the list, so a column to copy from can
    // be found wherever it came from. It reaches mapped columns too: an empty BarCode cell takes
    // the row's GoodsCode, a filled one keeps its value.
    for (const ColumnDefault &d : defaults) {
        const int i = indexOfColumn(columns, QLatin1String(d.column));
        if (i < 0)
            continue;
        columns[i].fill = d.fill;
        columns[i].fillValue = d.value;
        if (d.copyOf)
            columns[i].fillColumn = indexOfColumn(columns, QLatin1String(d.copyOf));
    }
    // DownLogNo is left out where the table lacks it; ParentNo and AutoCode are added without such
    // a test, so a type table must have both.
    if (goods && typeOf(QStringLiteral("DownLogNo")) != QMetaType::UnknownType)
        columns.append({QStringLiteral("DownLogNo"), ImportFrom::DownLog});
    if (tree) {
        columns.append({QStringLiteral("ParentNo"), ImportFrom::Parent});
        columns.append({QStringLiteral("AutoCode"), ImportFrom::AutoCode});
    }
    columns.append({target.keyField, ImportFrom::Key});

    ImportRowPlan plan;
    plan.table = target.table;
    plan.columns = columns;
    // This is a column of the source row, unlike the barcode and group positions below, which
    // count in the insert list. It is -1 when the name is not mapped, as can happen for colours
    // and sizes, which have no required fields.
    plan.nameColumn = mappedFrom(target.nameField);
    // Goods without colours and sizes scan by one barcode row of colour and size "001",
    // which takes the goods' barcode as it was bound (a number cell read as text).
    const auto clothBarcodes = frame::TableExists(connection, QStringLiteral("JBClothBarcode"));
    if (!clothBarcodes)
        return R::failure(clothBarcodes.error());
    plan.barcodeRows = goods && *clothBarcodes;
    plan.barcodeColumn = indexOfColumn(columns, QStringLiteral("BarCode"));
    plan.colorGroupColumn = indexOfColumn(columns, QStringLiteral("CGroupNo"));
    plan.sizeGroupColumn = indexOfColumn(columns, QStringLiteral("SGroupNo"));

    // Keys and change counters are taken once and counted on: the transaction holds the
    // table's counters until it ends.
    const auto firstKey = frame::GetNewKeyNo(connection, login, target.table, target.keyField, target.keyWidth);
    if (!firstKey)
        return R::failure(firstKey.error());
    // The key is split into a number to count on from and the length of its text: "000042" becomes
    // 42 and 6, so that leading zeros can be restored.
    plan.firstKey = firstKey->toLongLong();
    plan.keyLength = int(firstKey->size());
    if (goods) {
        const auto next = frame::NextDownLogNo(connection, target.table);
        if (!next)
            return R::failure(next.error());
        plan.firstDownLog = *next;
    }

    // The checking lines give way to the report of the run, which therefore starts with the
    // importing line.
    outcome.lines.clear();
    outcome.lines << QLatin1String(ImportingLine);
    // Refused rows do not arrive here as a failure, they are only listed in the outcome; an error
    // at this point ends the whole run.
    if (Status written = WriteImportRows(connection, plan, rows, outcome, progress); !written)
        return R::failure(written.error());
    if (Status committed = tx.commit(); !committed)
        return R::failure(committed.error());
    // The closing line and the checked mark wait for the commit, so a run that was rolled back
    // cannot report success.
    outcome.lines << QLatin1String(ImportedLine);
    outcome.checked = true;
    return outcome;
}

} // namespace tvx::crm
