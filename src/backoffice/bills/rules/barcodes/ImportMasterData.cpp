/*
 * Makes sure that the colours, sizes and goods named by an imported sheet exist, with barcodes for
 * each combination the import needs. Existing records are loaded into maps keyed by lower-case
 * name or code; apply compares the sheet with them, inserts what is lacking, and keeps the maps in
 * step with the tables. Goods that were created or extended are remembered, and their barcodes are
 * generated last, when their groups are final. The caller supplies the transaction, and
 * composedBarcode is meaningful only after apply, because it reads the loaded maps.
 */
#include "backoffice/bills/rules/barcodes/ImportMasterData.h"

#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/rules/ColorSizeGroups.h"
#include "backoffice/masterdata/rules/ColorSizeTables.h"
#include "backoffice/masterdata/rules/GoodsBarcodes.h"
#include "platform/db/Connection.h"

#include <QSet>

namespace tvx::bills {

namespace {

const QString SystemNo = QString::fromLatin1(masterdata::SystemColorSizeNo);

// The one place that decides when two names are the same. Every map lookup has to go through it,
// or "Red" and "red" would become two records.
QString key(const QString &name) { return name.toLower(); }

// The colour/size option by which groups a goods has beyond the system ones.
int csOptionsOf(const QString &cGroupNo, const QString &sGroupNo)
{
    // Adds 1 for an own colour group and 2 for an own size group: colour only gives 1, size only
    // 2, both 3, neither 0.
    return (cGroupNo != SystemNo ? 1 : 0) + (sGroupNo != SystemNo ? 2 : 0);
}

// Keeps the first spelling met and the order of arrival; that spelling is the one stored when the
// record has to be created.
void addOnce(QStringList &list, const QString &name)
{
    for (const QString &known : list)
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return;
    list << name;
}

} // namespace

ImportMasterData::ImportMasterData(db::Connection &connection, const frame::LoginContext &login)
    : m_connection(connection), m_login(login)
{
}

Status ImportMasterData::load()
{
    for (const bool color : {true, false}) {
        const auto &t = masterdata::colorSizeTables(color ? masterdata::ColorSizeKind::Color : masterdata::ColorSizeKind::Size);
        auto rows = m_connection.query(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1")
                                           .arg(t.keyField, t.codeField, t.nameField, t.table));
        if (!rows)
            return Status::failure(rows.error());
        QHash<QString, Coded> &known = color ? m_colors : m_sizes;
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString name = key(rows->value(r, t.nameField).toString().trimmed());
            // Rows arrive in key order and the first of a name is kept, so of two colours named
            // "Red" and "red" the one that sorts first is used on each import.
            if (!known.contains(name))
                known.insert(name, {rows->value(r, t.keyField).toString(), rows->value(r, t.codeField).toString()});
        }
    }
    auto goods = m_connection.query(QStringLiteral(
        "SELECT GoodsNo, GoodsCode, BarCode, CGroupNo, SGroupNo, CSOptions, BarcodeType FROM JBGoods"));
    if (!goods)
        return Status::failure(goods.error());
    for (int r = 0; r < goods->rowCount(); ++r) {
        const auto text = [&](const char *field) { return goods->value(r, QString::fromLatin1(field)).toString(); };
        m_goods.insert(key(text("GoodsCode").trimmed()),
                       {text("GoodsNo"), text("GoodsCode"), text("BarCode"), text("CGroupNo"), text("SGroupNo"),
                        goods->value(r, QStringLiteral("CSOptions")).toInt(),
                        goods->value(r, QStringLiteral("BarcodeType")).toInt()});
    }
    return {};
}

Status ImportMasterData::requireRight()
{
    // Asked only when a record has to be created or extended, so a sheet that needs nothing new
    // needs no right. Only a granted answer is remembered; a refusal ends the import at once.
    if (m_rightChecked)
        return {};
    const auto allowed = frame::CheckRight(m_connection, m_login, m_login.CurrentUserNo, QStringLiteral("frmGoodsInfo"),
                                           QStringLiteral("bAdd"));
    if (!allowed)
        return Status::failure(allowed.error());
    if (!*allowed)
        return Status::failure(QString::fromLatin1(ImportNeedsGoodsRightText));
    m_rightChecked = true;
    return {};
}

Status ImportMasterData::apply(const ImportedSheet &sheet)
{
    if (Status st = load(); !st)
        return st;
    // Colours and sizes of each goods, in the order the sheet names them.
    QStringList codes;
    QHash<QString, ImportGoodsRow> firstRow;
    QHash<QString, QStringList> colors;
    QHash<QString, QStringList> sizes;
    QStringList colorNames;
    // Starts from the sheet's size columns, so a size that heads a column is created even when no
    // cell has a quantity under it. The sizes of a single goods come from its cells alone.
    QStringList sizeNames = sheet.sizeColumns;
    for (const ImportGoodsRow &row : sheet.goodsRows) {
        const QString code = key(row.goodsCode);
        // The first row of a goods supplies its name and unit; later rows with the same code add
        // only their colour.
        if (!firstRow.contains(code)) {
            codes << code;
            firstRow.insert(code, row);
        }
        addOnce(colors[code], row.colorName);
        addOnce(colorNames, row.colorName);
    }
    for (const ImportCell &cell : sheet.cells) {
        addOnce(sizes[key(cell.goodsCode)], cell.sizeName);
        addOnce(sizeNames, cell.sizeName);
    }
    // Colours and sizes come before goods, because createGoods and extendGoods turn names into
    // numbers through these maps and fail on a name they do not find.
    if (Status st = createMissing(m_colors, true, colorNames); !st)
        return st;
    if (Status st = createMissing(m_sizes, false, sizeNames); !st)
        return st;
    for (const QString &code : codes) {
        // A goods without a sized quantity is kept without sizes.
        const QStringList goodsSizes = sizes.value(code, {QString::fromLatin1(NonSizeName)});
        // Looked up afresh for each code, since createGoods inserts into the same map and an
        // iterator kept across that insertion could become invalid.
        const auto existing = m_goods.find(code);
        const Status st = existing == m_goods.end() ? createGoods(firstRow[code], colors[code], goodsSizes)
                                                    : extendGoods(*existing, colors[code], goodsSizes);
        if (!st)
            return st;
    }
    // No goods was created or extended, so the stored barcodes already stand and nothing is
    // generated.
    if (m_touched.isEmpty())
        return {};
    masterdata::GoodsBarcodeGenerator generator(m_connection);
    for (const QString &code : m_touched) {
        const Goods &g = m_goods[code];
        const masterdata::GoodsBarcodeSource source{g.no, g.code, g.barCode, g.cGroupNo, g.sGroupNo, g.csOptions,
                                                    g.barcodeType};
        if (Status st = generator.generate(source); !st)
            return st;
    }
    return {};
}

Status ImportMasterData::createMissing(QHash<QString, Coded> &known, bool color, const QStringList &names)
{
    const auto &t = masterdata::colorSizeTables(color ? masterdata::ColorSizeKind::Color : masterdata::ColorSizeKind::Size);
    for (const QString &name : names) {
        // Names added below enter the map at once, so a name that occurs again is not inserted
        // twice.
        if (name.isEmpty() || known.contains(key(name)))
            continue;
        if (Status st = requireRight(); !st)
            return st;
        const auto no = frame::GetNewKeyNo(m_connection, m_login, t.table, t.keyField, 6);
        if (!no)
            return Status::failure(no.error());
        // The code is the new number behind a letter: number 000012 becomes C000012 for a colour
        // and S000012 for a size, so the two cannot be confused inside a composed barcode.
        const QString code = (color ? QStringLiteral("C") : QStringLiteral("S")) + *no;
        // Only the table and column names are put into the text, and they come from
        // colorSizeTables; the sheet's own values are bound as parameters.
        const auto inserted = m_connection.execute(
            QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (:no, :code, :name)")
                .arg(t.table, t.keyField, t.codeField, t.nameField),
            {{QStringLiteral("no"), *no}, {QStringLiteral("code"), code}, {QStringLiteral("name"), name}});
        if (!inserted)
            return Status::failure(inserted.error());
        known.insert(key(name), {*no, code});
    }
    return {};
}

Result<QStringList> ImportMasterData::numbersOf(bool color, const QStringList &names) const
{
    const QHash<QString, Coded> &known = color ? m_colors : m_sizes;
    QStringList numbers;
    for (const QString &name : names) {
        const auto found = known.constFind(key(name));
        // One unknown name fails the whole list, so a group is never saved with a member silently
        // left out.
        if (found == known.constEnd())
            return Result<QStringList>::failure(QStringLiteral("The %1 %2 is not in the master data.")
                                                    .arg(color ? QStringLiteral("colour") : QStringLiteral("size"), name));
        if (!numbers.contains(found->no))
            numbers << found->no;
    }
    return numbers;
}

Status ImportMasterData::createGoods(const ImportGoodsRow &row, const QStringList &colors, const QStringList &sizes)
{
    if (Status st = requireRight(); !st)
        return st;
    // Both lists are resolved before a goods number is drawn, so an unknown name ends the method
    // before its first insert. When both fail, the colour's error is the one reported.
    const auto colorNos = numbersOf(true, colors);
    const auto sizeNos = numbersOf(false, sizes);
    if (!colorNos || !sizeNos)
        return Status::failure(!colorNos ? colorNos.error() : sizeNos.error());
    const auto goodsNo = frame::GetNewKeyNo(m_connection, m_login, QStringLiteral("JBGoods"), QStringLiteral("GoodsNo"), 6);
    if (!goodsNo)
        return Status::failure(goodsNo.error());
    // The stamp is taken once: the table stays locked for the stamps until the transaction ends.
    if (m_downLogNo < 0) {
        const auto stamp = frame::NextDownLogNo(m_connection, QStringLiteral("JBGoods"));
        if (!stamp)
            return Status::failure(stamp.error());
        m_downLogNo = *stamp;
    } else {
        // A negative m_downLogNo means that no stamp was taken yet. Later goods count on from the
        // first: after 41 come 42 and 43.
        ++m_downLogNo;
    }
    // The goods code is bound to both GoodsCode and BarCode. The groups start as '001' and are
    // replaced by the update below, because SaveOwnGroup needs the goods number before it can
    // return a group number.
    const auto inserted = m_connection.execute(
        QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, BarCode, GoodsName, BaseUnit, CSOptions, CGroupNo,"
                       " SGroupNo, SalesType, StopFlag, DiscountFlag, CombineFlag, StoreFlag, BarcodeType, DownLogNo)"
                       " VALUES (:no, :code, :code, :name, :unit, 3, '001', '001', 1, 0, 0, 0, 0, 1, :stamp)"),
        {{QStringLiteral("no"), *goodsNo}, {QStringLiteral("code"), row.goodsCode},
         {QStringLiteral("name"), row.goodsName}, {QStringLiteral("unit"), row.baseUnit},
         {QStringLiteral("stamp"), m_downLogNo}});
    if (!inserted)
        return Status::failure(inserted.error());
    // Mirrors the inserted row, so that the barcode generator can work from the map without
    // reading the goods again. CSOptions 3 is the value csOptionsOf gives for two own groups.
    Goods goods{*goodsNo, row.goodsCode, row.goodsCode, SystemNo, SystemNo, 3, 1};
    const auto cGroup = masterdata::SaveOwnGroup(m_connection, m_login, masterdata::ColorSizeKind::Color, goods.no,
                                                 goods.code, *colorNos);
    if (!cGroup)
        return Status::failure(cGroup.error());
    const auto sGroup = masterdata::SaveOwnGroup(m_connection, m_login, masterdata::ColorSizeKind::Size, goods.no,
                                                 goods.code, *sizeNos);
    if (!sGroup)
        return Status::failure(sGroup.error());
    goods.cGroupNo = *cGroup;
    goods.sGroupNo = *sGroup;
    const auto grouped = m_connection.execute(
        QStringLiteral("UPDATE JBGoods SET CGroupNo = :c, SGroupNo = :s WHERE GoodsNo = :no"),
        {{QStringLiteral("c"), goods.cGroupNo}, {QStringLiteral("s"), goods.sGroupNo}, {QStringLiteral("no"), goods.no}});
    if (!grouped)
        return Status::failure(grouped.error());
    // Entered only after the groups are stored, so the map holds the final group numbers when
    // barcodes are generated.
    m_goods.insert(key(row.goodsCode), goods);
    m_touched << key(row.goodsCode);
    return {};
}

Status ImportMasterData::extendGoods(Goods &goods, const QStringList &colors, const QStringList &sizes)
{
    bool changed = false;
    for (const bool color : {true, false}) {
        const auto kind = color ? masterdata::ColorSizeKind::Color : masterdata::ColorSizeKind::Size;
        const auto &t = masterdata::colorSizeTables(kind);
        // A reference into the goods' map entry: assigning it below also updates what the next
        // step and the generator read.
        QString &groupNo = color ? goods.cGroupNo : goods.sGroupNo;
        auto members = m_connection.queryTexts(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :g").arg(t.keyField, t.detailTable, t.groupKey),
            {{QStringLiteral("g"), groupNo}});
        if (!members)
            return Status::failure(members.error());
        const auto wanted = numbersOf(color, color ? colors : sizes);
        if (!wanted)
            return Status::failure(wanted.error());
        // Starts from the present members and only appends, so a colour or size the sheet does not
        // mention stays in the group. Members 002 and 003 with 003 and 005 wanted give 002, 003,
        // 005.
        QStringList kept = *members;
        // Every goods can be without colour or size; the system row never extends a group.
        for (const QString &no : *wanted)
            if (no != SystemNo && !kept.contains(no))
                kept << no;
        // Nothing is ever removed, so an equal count means an unchanged group; it is then left as
        // it is and needs no right.
        if (kept.size() == members->size())
            continue;
        // A goods on a shared group gets a group of its own holding the shared members too, so
        // that its stored barcodes stay valid.
        if (Status st = requireRight(); !st)
            return st;
        const auto own = masterdata::SaveOwnGroup(m_connection, m_login, kind, goods.no, goods.code, kept);
        if (!own)
            return Status::failure(own.error());
        groupNo = *own;
        changed = true;
    }
    if (!changed)
        return {};
    // Recalculated from both groups, as a goods that had only colours may just have gained its
    // first size group: the option then goes from 1 to 3.
    goods.csOptions = csOptionsOf(goods.cGroupNo, goods.sGroupNo);
    const auto updated = m_connection.execute(
        QStringLiteral("UPDATE JBGoods SET CGroupNo = :c, SGroupNo = :s, CSOptions = :o WHERE GoodsNo = :no"),
        {{QStringLiteral("c"), goods.cGroupNo}, {QStringLiteral("s"), goods.sGroupNo},
         {QStringLiteral("o"), goods.csOptions}, {QStringLiteral("no"), goods.no}});
    if (!updated)
        return Status::failure(updated.error());
    m_touched << key(goods.code);
    return {};
}

// Joins goods code, colour code and size code without separators: A1, C000012 and S000003 give
// A1C000012S000003. The goods' code is used, not its stored BarCode, and a name missing from the
// maps adds nothing.
QString ImportMasterData::composedBarcode(const ImportCell &cell) const
{
    return cell.goodsCode + m_colors.value(key(cell.colorName)).code + m_sizes.value(key(cell.sizeName)).code;
}

} // namespace tvx::bills
