#include "backoffice/crm/rules/ImportRun.h"

#include "backoffice/frame/routines/Numbering.h"
#include "backoffice/frame/routines/RowWriting.h"
#include "platform/db/Connection.h"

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

// Where a column of the insert takes its value from.
enum class From { Mapped, Related, Key, DownLog, Parent, AutoCode, Default };

struct Column {
    QString name;
    From from;
    int source = -1;              // Mapped, Related
    QMetaType::Type type = QMetaType::QString;
};

struct RelatedTable {
    QString table;
    QString keyField;
    QString codeField;
    QString nameField;
    int keyWidth;
    bool tree;
};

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
    const auto found = frame::LookupFieldValue(connection, t.table, t.nameField, t.keyField, name);
    if (!found || !found->isEmpty())
        return found;
    const auto key = frame::GetNewKeyNo(connection, login, t.table, t.keyField, t.keyWidth);
    if (!key)
        return key;
    if (key->isEmpty())
        return Result<QString>::failure(QStringLiteral("No key is left in %1.").arg(t.table));
    const QString sql = t.tree
        ? QStringLiteral("INSERT INTO %1 (%2, %3, %4, ParentNo, AutoCode) VALUES (:k, :k, :n, '0', :k)")
        : QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (:k, :k, :n)");
    const auto inserted = connection.execute(sql.arg(t.table, t.keyField, t.codeField, t.nameField),
                                             {{QStringLiteral("k"), *key}, {QStringLiteral("n"), name}});
    if (!inserted)
        return Result<QString>::failure(inserted.error());
    return *key;
}

bool isEmptyValue(const QVariant &v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

// The defaults a goods or member row the run inserts receives where its value is empty.
void applyDefaults(TargetExtras extras, QHash<QString, QVariant> &values)
{
    const auto setIfEmpty = [&values](const char *column, const QVariant &value) {
        const QString key = QString::fromLatin1(column).toLower();
        if (values.contains(key) && isEmptyValue(values.value(key)))
            values[key] = value;
    };
    if (extras == TargetExtras::Goods) {
        setIfEmpty("CGroupNo", QStringLiteral("001"));
        setIfEmpty("SGroupNo", QStringLiteral("001"));
        setIfEmpty("CSOptions", 0);
        setIfEmpty("BarcodeType", 1);
        setIfEmpty("BarCode", values.value(QStringLiteral("goodscode")));
    } else if (extras == TargetExtras::Member) {
        setIfEmpty("CardType", QStringLiteral("Common card"));
        setIfEmpty("SalesType", QStringLiteral("User-define discount"));
        const QString discount = QStringLiteral("discount");
        if (values.contains(discount) && (isEmptyValue(values.value(discount)) || values.value(discount).toDouble() == 0))
            values[discount] = 100;
    }
}

QStringList defaultColumns(TargetExtras extras)
{
    if (extras == TargetExtras::Goods)
        return {QStringLiteral("CGroupNo"), QStringLiteral("SGroupNo"), QStringLiteral("CSOptions"),
                QStringLiteral("BarcodeType"), QStringLiteral("BarCode")};
    if (extras == TargetExtras::Member)
        return {QStringLiteral("CardType"), QStringLiteral("SalesType"), QStringLiteral("Discount")};
    return {};
}

bool isNumber(QMetaType::Type t)
{
    switch (t) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The value bound for a column: empty is null, or 0 in a floating-point column; numbers must
// read as numbers.
Result<QVariant> bindValue(const Column &column, const QVariant &value)
{
    if (isEmptyValue(value))
        return column.type == QMetaType::Double ? QVariant(0.0) : QVariant();
    if (!isNumber(column.type)) {
        if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
            return value;
        // A code typed as a number in a worksheet comes as 1001.0; its text is "1001".
        return QVariant(value.toString().trimmed());
    }
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        return Result<QVariant>::failure(
            QStringLiteral("%1 is not a number for the column %2.").arg(value.toString(), column.name));
    if (column.type == QMetaType::Double)
        return QVariant(number);
    return QVariant(qint64(number));
}

} // namespace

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

QList<ImportMapping> KeepDestinations(QList<ImportMapping> mapping, const QList<ImportMapping> &previous)
{
    for (ImportMapping &m : mapping)
        for (const ImportMapping &p : previous)
            if (p.source == m.source && !p.destination.isEmpty())
                m.destination = p.destination;
    return mapping;
}

Result<ImportOutcome> RunImport(db::Connection &connection, const frame::LoginContext &login,
                                const ImportTarget &target, const SourceTable &source,
                                const QList<ImportMapping> &mapping)
{
    using R = Result<ImportOutcome>;
    ImportOutcome outcome;
    QList<Pair> pairs;
    for (const ImportMapping &m : mapping) {
        const int column = source.columnIndex(m.source);
        if (column >= 0 && !m.destination.isEmpty())
            pairs.append({column, m.destination});
    }
    if (pairs.isEmpty())
        return outcome;
    const auto mappedFrom = [&pairs](const QString &destination) {
        for (const Pair &p : pairs)
            if (same(p.destination, destination))
                return p.source;
        return -1;
    };

    outcome.lines << QLatin1String(CheckingLine);
    if (!target.codeField.isEmpty()) {
        for (const auto &[field, message] : {std::pair{target.codeField, target.codeMessage}, {target.nameField, target.nameMessage}}) {
            if (mappedFrom(field) < 0) {
                outcome.lines << QStringLiteral("导入初始化失败！原因：在目的字段中没有") + message + QStringLiteral("字段。");
                return outcome;
            }
        }
    }
    outcome.lines << QLatin1String(CheckedLine);

    const auto shape = connection.query(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(target.table));
    if (!shape)
        return R::failure(shape.error());
    const auto typeOf = [&shape](const QString &name) {
        const int i = shape->fieldIndex(name);
        return i < 0 ? QMetaType::UnknownType : shape->field(i).type;
    };

    db::Transaction tx(connection);
    if (!tx.started())
        return R::failure(tx.beginStatus().error());

    // Related names become numbers in one pass before the inserts, one record per new name.
    QList<QList<QVariant>> rows = source.rows;
    QList<Column> columns;
    QStringList reserved{target.keyField};
    for (const RelatedName &related : target.related) {
        const int column = mappedFrom(related.nameColumn);
        if (column < 0)
            continue;
        const RelatedTable table = relatedTable(related.kind);
        QHash<QString, QString> numbers;
        for (QList<QVariant> &row : rows) {
            const QString name = row.value(column).toString().trimmed();
            if (name.isEmpty()) {
                row[column] = QVariant();
                continue;
            }
            auto number = numbers.constFind(name);
            if (number == numbers.constEnd()) {
                const auto found = relatedNumber(connection, login, table, name);
                if (!found)
                    return R::failure(found.error());
                number = numbers.insert(name, *found);
            }
            row[column] = *number;
        }
        if (typeOf(related.numberColumn) != QMetaType::UnknownType) {
            columns.append({related.numberColumn, From::Related, column, typeOf(related.numberColumn)});
            reserved << related.numberColumn;
        }
    }
    const bool goods = target.extras == TargetExtras::Goods;
    const bool tree = target.extras == TargetExtras::TypeTree;
    if (goods)
        reserved << QStringLiteral("DownLogNo");
    if (tree)
        reserved << QStringLiteral("ParentNo") << QStringLiteral("AutoCode");

    QList<Column> mapped;
    for (const Pair &p : pairs) {
        const QMetaType::Type type = typeOf(p.destination);
        const bool taken = std::any_of(mapped.cbegin(), mapped.cend(), [&p](const Column &c) { return same(c.name, p.destination); });
        if (type != QMetaType::UnknownType && !taken && !reserved.contains(p.destination, Qt::CaseInsensitive))
            mapped.append({p.destination, From::Mapped, p.source, type});
    }
    columns = mapped + columns;
    for (const QString &name : defaultColumns(target.extras)) {
        const bool present = std::any_of(columns.cbegin(), columns.cend(), [&name](const Column &c) { return same(c.name, name); });
        if (!present && typeOf(name) != QMetaType::UnknownType)
            columns.append({name, From::Default, -1, typeOf(name)});
    }
    if (goods && typeOf(QStringLiteral("DownLogNo")) != QMetaType::UnknownType)
        columns.append({QStringLiteral("DownLogNo"), From::DownLog});
    if (tree) {
        columns.append({QStringLiteral("ParentNo"), From::Parent});
        columns.append({QStringLiteral("AutoCode"), From::AutoCode});
    }
    columns.append({target.keyField, From::Key});

    QStringList names;
    QStringList holders;
    for (int i = 0; i < columns.size(); ++i) {
        names << columns.at(i).name;
        holders << QStringLiteral(":v%1").arg(i);
    }
    auto insert = connection.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(target.table, names.join(QStringLiteral(", ")), holders.join(QStringLiteral(", "))));
    if (!insert)
        return R::failure(insert.error());
    // Goods without colours and sizes scan by one barcode row of colour and size "001".
    const auto clothBarcodes = frame::TableExists(connection, QStringLiteral("JBClothBarcode"));
    if (!clothBarcodes)
        return R::failure(clothBarcodes.error());
    std::optional<db::PreparedStatement> barcode;
    if (goods && *clothBarcodes) {
        auto prepared = connection.prepare(QStringLiteral("INSERT INTO JBClothBarcode (GoodsNo, BarCode, ColorNo, SizeNo) "
                                                          "VALUES (:g, :b, '001', '001')"));
        if (!prepared)
            return R::failure(prepared.error());
        barcode.emplace(std::move(*prepared));
    }

    // Keys and change counters are taken once and counted on: the transaction holds the
    // table's counters until it ends.
    const auto firstKey = frame::GetNewKeyNo(connection, login, target.table, target.keyField, target.keyWidth);
    if (!firstKey)
        return R::failure(firstKey.error());
    if (firstKey->isEmpty())
        return R::failure(QStringLiteral("No key is left in %1.").arg(target.table));
    qint64 key = firstKey->toLongLong();
    const int keyLength = int(firstKey->size());
    qint64 downLog = 0;
    if (goods) {
        const auto next = frame::NextDownLogNo(connection, target.table);
        if (!next)
            return R::failure(next.error());
        downLog = *next;
    }
    const int nameColumn = mappedFrom(target.nameField);
    // The barcode row takes the goods' barcode as it was bound, a number cell read as text.
    int barcodeColumn = -1;
    for (int i = 0; i < columns.size(); ++i)
        if (same(columns.at(i).name, QStringLiteral("BarCode")))
            barcodeColumn = i;

    outcome.lines.clear();
    outcome.lines << QLatin1String(ImportingLine);
    QList<QVariant> values(columns.size());
    QHash<QString, QVariant> named;
    for (const QList<QVariant> &row : rows) {
        const QString keyText = QString::number(key);
        if (keyText.size() != keyLength)
            return R::failure(QStringLiteral("表序号超过6位"));
        named.clear();
        for (const Column &c : columns) {
            QVariant v;
            switch (c.from) {
            case From::Mapped: case From::Related: v = row.value(c.source); break;
            case From::Key: case From::AutoCode: v = keyText; break;
            case From::DownLog: v = downLog; break;
            case From::Parent: v = QStringLiteral("0"); break;
            case From::Default: break;
            }
            named.insert(c.name.toLower(), v);
        }
        applyDefaults(target.extras, named);
        const QString name = nameColumn >= 0 ? row.value(nameColumn).toString() : keyText;
        QString error;
        for (int i = 0; i < columns.size() && error.isEmpty(); ++i) {
            const Column &c = columns.at(i);
            const QVariant v = named.value(c.name.toLower());
            if (c.from == From::Mapped || c.from == From::Default) {
                const auto bound = bindValue(c, v);
                if (!bound)
                    error = bound.error();
                else
                    values[i] = *bound;
            } else {
                values[i] = v;
            }
        }
        if (error.isEmpty()) {
            if (auto st = connection.execute(QStringLiteral("SAVEPOINT import_row")); !st)
                return R::failure(st.error());
            auto written = insert->execute(values);
            if (written && barcode && named.value(QStringLiteral("cgroupno")).toString() == QLatin1String("001")
                && named.value(QStringLiteral("sgroupno")).toString() == QLatin1String("001"))
                written = barcode->execute(QList<QVariant>{keyText, values.value(barcodeColumn)});
            if (!written) {
                error = written.error();
                if (auto st = connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT import_row")); !st)
                    return R::failure(st.error());
            }
            if (auto st = connection.execute(QStringLiteral("RELEASE SAVEPOINT import_row")); !st)
                return R::failure(st.error());
        }
        if (error.isEmpty()) {
            outcome.lines << QLatin1Char('[') + name + QStringLiteral("] has imported succeed !");
            ++outcome.imported;
            ++key;
            ++downLog;
        } else {
            outcome.lines << QLatin1Char('[') + name + QStringLiteral("]has imported failed!\r\n      Reason:") + error;
            ++outcome.failed;
        }
    }
    if (Status committed = tx.commit(); !committed)
        return R::failure(committed.error());
    outcome.lines << QLatin1String(ImportedLine);
    outcome.checked = true;
    return outcome;
}

} // namespace tvx::crm
