/*
 * Edits one goods record on a head, a set of tabs and a row of flags, all bound to the same data
 * source. The constructor builds the controls once; IniForm runs for each opening, fills the
 * lookups, loads the colour/size, component and photo pages and sets what is visible and enabled.
 * On saving, CheckRecord completes and checks the record, SaveRecord adds the values that have no
 * bound control, and SaveInTransaction writes what belongs to the goods besides its own row. The
 * colour/size switch and CombineFlag decide both which tabs show and which of these extra writes
 * are made.
 */
#include "backoffice/masterdata/forms/goods/TfrmGoodsEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/forms/types/PickTypeNode.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/barcodes/TfrmPrintBarcode.h"
#include "backoffice/masterdata/forms/goods/GoodsColorSizePage.h"
#include "backoffice/masterdata/forms/goods/GoodsCombinePage.h"
#include "backoffice/masterdata/forms/parties/PickBox.h"
#include "backoffice/masterdata/forms/parties/TfrmBrandEdit.h"
#include "backoffice/masterdata/forms/photos/GoodsPhotoPage.h"
#include "backoffice/masterdata/rules/ColorSizeTables.h"
#include "backoffice/masterdata/rules/GoodsBarcodes.h"
#include "backoffice/masterdata/rules/GoodsChoices.h"
#include "backoffice/masterdata/rules/GoodsCombine.h"
#include "backoffice/masterdata/rules/GoodsSaving.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tvx::masterdata {

namespace {

// Items of a lookup after its blank first item (no value): a caption and the value stored.
void setItems(QComboBox &box, const QList<std::pair<QString, QVariant>> &items)
{
    // Clearing first lets the same box be filled again, as fillLookups does at each opening and
    // after a brand is added.
    box.clear();
    box.addItem(QString(), QVariant());
    for (const auto &[caption, value] : items)
        box.addItem(caption, value);
}

// A failed read leaves only the blank item and says why.
void setChoices(QComboBox &box, const Result<QList<GoodsChoice>> &choices)
{
    QList<std::pair<QString, QVariant>> items;
    if (choices) {
        // The name is shown and the key becomes the item's data, the value that the record stores.
        for (const GoodsChoice &choice : *choices)
            items.append({choice.name, choice.key});
    } else {
        frame::ShowErrorBox(choices.error());
    }
    setItems(box, items);
}

// The widget has no parent yet; the layouts and tabs built in the constructor take it over.
QWidget *body(const char *name)
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// C++ initialises members in the order the class declares them, whatever the order here. The
// bodies must therefore stay declared ahead of the bindings that receive them, and m_pages ahead
// of its use in the constructor.
TfrmGoodsEdit::TfrmGoodsEdit(QWidget *parent)
    : TfrmRootSet(parent), m_pages(new QTabWidget(pnlBody())), m_headBody(body("pnlHead")),
      m_basicBody(body("tsBaseInfo")), m_pricesBody(body("tsOtherPrice")), m_promotionBody(body("tsSalesPromotion")),
      m_flagsBody(body("pnlFlags")), m_head(m_headBody, dsBaseInfo()), m_basic(m_basicBody, dsBaseInfo()),
      m_prices(m_pricesBody, dsBaseInfo()), m_promotion(m_promotionBody, dsBaseInfo()), m_flags(m_flagsBody, dsBaseInfo()),
      m_colorSize(new GoodsColorSizePage), m_combine(new GoodsCombinePage), m_photos(new GoodsPhotoPage)
{
    setWindowTitle(QStringLiteral("Goods Info edit"));
    setCodeFieldName(QStringLiteral("GoodsCode"));
    setNewCodeLength(GoodsCodeLength);
    setSaveFailedText(QLatin1String(GoodsSaveFailedText));
    m_pages->setObjectName(QStringLiteral("pcGoods"));

    m_head.text(QStringLiteral("Code"), QStringLiteral("GoodsCode"));
    m_head.text(QStringLiteral("Name"), QStringLiteral("GoodsName"));

    // The box shows the type's name only. The number, GoodsTypeNo, has no control and is set
    // together with the name in IniForm and btGoodsTypeClick.
    m_type = m_basic.pick(QStringLiteral("Goods Type"), QStringLiteral("GoodsTypeName"));
    m_type->button()->setText(QStringLiteral("......."));
    connect(m_type, &PickBox::pickRequested, this, &TfrmGoodsEdit::btGoodsTypeClick);
    m_brand = m_basic.lookup(QStringLiteral("Brand"), QStringLiteral("BrandNo"));
    m_addBrand = new QPushButton(QStringLiteral("Add"), m_basicBody);
    m_addBrand->setObjectName(QStringLiteral("btStoreName"));
    m_addBrand->setAutoDefault(false);
    connect(m_addBrand, &QPushButton::clicked, this, &TfrmGoodsEdit::btStoreNameClick);
    m_basic.text(QStringLiteral("Bar Code"), QStringLiteral("BarCode"));
    // The caption and the field differ here: what is typed as Material is stored in Clolor.
    m_basic.text(QStringLiteral("Material"), QStringLiteral("Clolor"));
    m_basic.text(QStringLiteral("Basic Unit"), QStringLiteral("BaseUnit"));
    m_basic.amount(QStringLiteral("Standard purchase price"), QStringLiteral("BRefPrice"));
    m_basic.amount(QStringLiteral("Standard selling price "), QStringLiteral("SRefPrice"));
    setItems(*m_basic.lookup(QStringLiteral("Barcode Format"), QStringLiteral("BarcodeType")),
             {{QStringLiteral("BarCode+Color+Size"), 1}, {QStringLiteral("BarCode+Size+Color"), 2}});
    // The stored values combine like bits: 1 is colour, 2 is size, 3 is both and 0 is neither. The
    // blank item, no option chosen yet, is a different case from 0. cmbColorSizeOptionChange
    // relies on these numbers.
    m_options = m_basic.lookup(QStringLiteral("Color && Size Option"), QStringLiteral("CSOptions"));
    setItems(*m_options, {{QStringLiteral("Color&Size"), 3}, {QStringLiteral("Size"), 2}, {QStringLiteral("Color"), 1},
                          {QStringLiteral("Null"), 0}});
    // After the binding stored the option, so that the record holds it already.
    connect(m_options, &QComboBox::activated, this, &TfrmGoodsEdit::cmbColorSizeOptionChange);
    m_colorGroup = m_basic.lookup(QStringLiteral("Color Group"), QStringLiteral("CGroupNo"));
    m_sizeGroup = m_basic.lookup(QStringLiteral("Size Group"), QStringLiteral("SGroupNo"));
    // The units beyond the basic one are kept as stored but not offered.
    const QList<std::pair<QString, QString>> units{{QStringLiteral("Small Unit"), QStringLiteral("SmallUnit")},
                                                   {QStringLiteral("Packing  Unit"), QStringLiteral("BigUnit")}};
    for (const auto &[caption, field] : units)
        m_basic.setRowVisible(m_basic.text(caption, field), false);
    QDoubleSpinBox *smallQty = m_basic.amount(QStringLiteral("Quantity per Basic Unit"), QStringLiteral("SmallUnitQty"), 3);
    smallQty->setToolTip(QStringLiteral("输入基本单位内装小件的数量"));
    QDoubleSpinBox *bigQty = m_basic.amount(QStringLiteral("Quantity per Packing Unit"), QStringLiteral("BigUnitQty"), 3);
    bigQty->setToolTip(QStringLiteral("输入大件单位内装基本单位数量"));
    for (QWidget *hidden : {static_cast<QWidget *>(smallQty), static_cast<QWidget *>(bigQty)})
        m_basic.setRowVisible(hidden, false);
    m_basic.memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
    m_printLabels = new QPushButton(QStringLiteral("Pint BarCode"), m_basicBody);
    m_printLabels->setObjectName(QStringLiteral("suiButton1"));
    m_printLabels->setAutoDefault(false);
    connect(m_printLabels, &QPushButton::clicked, this, &TfrmGoodsEdit::suiButton1Click);
    auto *basicButtons = new QHBoxLayout;
    basicButtons->addWidget(m_addBrand);
    basicButtons->addWidget(m_printLabels);
    basicButtons->addStretch();
    auto *basicPage = new QWidget;
    auto *basicLayout = new QVBoxLayout(basicPage);
    basicLayout->addWidget(m_basicBody);
    basicLayout->addLayout(basicButtons);
    basicLayout->addStretch();

    const std::pair<const char *, const char *> prices[] = {
        {"Maximum purchase price", "MaxBPrice"}, {"Minmum selling price", "MinSPrice"},
        {"Purchase price 1", "BPriceLevel1"},   {"Purchase price 2", "BPriceLevel2"},
        {"Purchase price 3", "BPriceLevel3"},   {"Purchase price 4", "BPriceLevel4"},
        {"Selling price 1", "SPriceLevel1"},    {"Selling price 2", "SPriceLevel2"},
        {"Selling price 3", "SPriceLevel3"},    {"Selling price 4", "SPriceLevel4"},
        {"Member Price", "MemberPrice"},        {"Maximum  Stock", "MaxStorage"},
        {"Minimum  Stock", "MinStorage"},
    };
    for (const auto &[caption, field] : prices)
        m_prices.amount(QLatin1String(caption), QLatin1String(field));
    // The property is this form's own mark: IniForm disables each widget that carries it, so the
    // cost price is shown but not typed.
    m_prices.amount(QStringLiteral("Cost Price"), QStringLiteral("CostPrice"))->setProperty("alwaysDisabled", true);

    m_salesType = new QComboBox(m_promotionBody);
    m_salesType->setObjectName(QStringLiteral("suiCmbSaleType"));
    m_salesType->addItems({QStringLiteral("sales promotion by time"), QStringLiteral("sales promotion by qty"),
                           QStringLiteral("sales promotion by time and qty")});
    // Connected after the items are added, because the first item changes the index from -1 to 0
    // and would call the slot before the promotion fields exist.
    connect(m_salesType, &QComboBox::currentIndexChanged, this, &TfrmGoodsEdit::suiCmbSaleTypeChange);
    m_promotion.date(QStringLiteral("Beginning"), QStringLiteral("SBeginDate"));
    m_promotion.date(QStringLiteral("Ending"), QStringLiteral("SEndDate"));
    m_promotion.amount(QStringLiteral("Sales promotion quantity"), QStringLiteral("SalesQty"), 3);
    m_promotion.amount(QStringLiteral("Sales promotion price"), QStringLiteral("SalesPrice"));
    m_promotion.amount(QStringLiteral("Already sales promotion quantity"), QStringLiteral("FinishSaleQty"), 3)
        ->setProperty("alwaysDisabled", true);
    // The promotion discount is kept in the field ProduceArea.
    m_promotion.amount(QStringLiteral("Discount"), QStringLiteral("ProduceArea"));
    auto *promotionPage = new QWidget;
    auto *promotionLayout = new QVBoxLayout(promotionPage);
    auto *kind = new QHBoxLayout;
    kind->addWidget(new QLabel(QStringLiteral("Sales Promotion type"), promotionPage));
    kind->addWidget(m_salesType);
    promotionLayout->addLayout(kind);
    promotionLayout->addWidget(m_promotionBody);
    promotionLayout->addStretch();

    // The flags sit below the tabs, so they stay in sight whichever page is open.
    m_flags.flag(QStringLiteral("Not used"), QStringLiteral("StopFlag"));
    m_flags.flag(QStringLiteral("Non-Stock"), QStringLiteral("StoreFlag"));
    m_flags.flag(QStringLiteral("New Goos"), QStringLiteral("NewFlag"));
    m_flags.flag(QStringLiteral("Non-Discount"), QStringLiteral("DiscountFlag"));

    // IniForm opens on index 0, so Basic Info has to stay the first tab. The other tabs are found
    // through their widgets and may change places.
    m_pages->addTab(basicPage, QStringLiteral("Basic Info"));
    m_pages->addTab(m_colorSize, QStringLiteral("Color&&Size"));
    m_pages->addTab(m_pricesBody, QStringLiteral("Other Price"));
    m_pages->addTab(promotionPage, QStringLiteral("Sales Promotion"));
    m_pages->addTab(m_combine, QStringLiteral("Goods Combine"));
    m_pages->addTab(m_photos, QStringLiteral("Photo"));

    auto *layout = new QVBoxLayout(pnlBody());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_headBody);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_flagsBody);
    resize(720, 560);
}

// The switch is the login context's BirthAlarm. Visibility, the record check and the save all ask
// here, so they agree on whether the goods uses the colour/size page or the plain lookups.
bool TfrmGoodsEdit::colorSizeSwitch() const
{
    return frame::context().BirthAlarm;
}

void TfrmGoodsEdit::fillLookups()
{
    if (!frame::DMFM().hasConnection())
        return;
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    // The group choices depend on the goods number, so the record must be open before the lookups
    // are filled.
    const QString goodsNo = dtsBaseInfo().text(QStringLiteral("GoodsNo"));
    setChoices(*m_colorGroup, GoodsGroupChoices(connection, ColorSizeKind::Color, goodsNo));
    setChoices(*m_sizeGroup, GoodsGroupChoices(connection, ColorSizeKind::Size, goodsNo));
    setChoices(*m_brand, BrandChoices(connection));
}

// The order matters. The base form opens the record first; the defaults of a new goods and the
// lookup items come next, so that the refresh finds both when it shows the record. Only then are
// the pages loaded from the record's numbers and the controls enabled or disabled, since those
// steps depend on what the record holds.
void TfrmGoodsEdit::IniForm()
{
    TfrmRootSet::IniForm();
    db::DataSet &record = dtsBaseInfo();
    const bool adding = EditFlag() == frame::EditFlagAdd;
    if (adding && record.currentRow() >= 0) {
        // A new goods takes the type handed to the form. Without one the number is stored as null,
        // not as an empty text.
        record.setValue(QStringLiteral("GoodsTypeNo"), TypeNoValue().isEmpty() ? QVariant() : QVariant(TypeNoValue()));
        record.setValue(QStringLiteral("GoodsTypeName"), TypeNameValue());
    }
    fillLookups();
    if (frame::DMFM().hasConnection()) {
        if (Status masked = frame::SetCostPriceFormat(frame::DMFM().PADOConnetion1(), frame::context(), record,
                                                      QStringLiteral("CostPrice"));
            !masked)
            frame::ShowErrorBox(masked.error());
    }
    dsBaseInfo().refresh();
    // This runs after the base form and the refresh, so the marked boxes end up disabled whatever
    // those did to them, in adding and changing as well as in viewing.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->property("alwaysDisabled").toBool())
            w->setEnabled(false);

    const QString goodsNo = record.text(QStringLiteral("GoodsNo"));
    if (colorSizeSwitch()) {
        m_colorSize->OpenGoodsColorSizeLists(goodsNo, record.text(QStringLiteral("CGroupNo")),
                                             record.text(QStringLiteral("SGroupNo")));
        m_colorSize->setEditable(!viewing());
    }
    // SaveInTransaction writes the components under the same condition, so the tab's visibility
    // and the write have to change together.
    const bool combines = record.value(QStringLiteral("CombineFlag")).toInt() == 1;
    m_pages->setTabVisible(m_pages->indexOf(m_combine), combines);
    if (combines && frame::DMFM().hasConnection()) {
        m_combine->setReadOnly(viewing());
        m_combine->OpenGoodsCombine(frame::DMFM().PADOConnetion1(), goodsNo);
    }
    m_photos->setGoods(goodsNo);

    const int salesType = record.value(QStringLiteral("SalesType")).toInt();
    // The record stores 1 to 3 and the box counts from 0: a stored 3 selects index 2. An empty or
    // unknown value, such as 0 or 7, and a new goods select index 0, promotion by time.
    m_salesType->setCurrentIndex(adding || salesType < 1 || salesType > 3 ? 0 : salesType - 1);
    // Called directly because the box signals only a changed index. Opening a second goods with
    // the same promotion type would otherwise keep the enabled state of the first.
    suiCmbSaleTypeChange();
    m_salesType->setEnabled(!viewing());
    m_type->button()->setEnabled(!viewing());
    m_addBrand->setEnabled(!viewing());
    // Labels are printed by goods number, which a goods without one cannot supply.
    m_printLabels->setEnabled(!goodsNo.isEmpty());

    m_pages->setCurrentIndex(0);
    // Comes after the refresh because, with the switch off, it reads the option now selected in
    // the box.
    applyColorSizeSwitch();
}

// Shows one of two ways to set colours and sizes, never both: the page with its lists when the
// switch is on, or the option and the two group lookups when it is off.
void TfrmGoodsEdit::applyColorSizeSwitch()
{
    const bool on = colorSizeSwitch();
    m_pages->setTabVisible(m_pages->indexOf(m_colorSize), on);
    for (QWidget *box : {static_cast<QWidget *>(m_options), static_cast<QWidget *>(m_colorGroup),
                         static_cast<QWidget *>(m_sizeGroup)})
        m_basic.setRowVisible(box, !on);
    if (!on)
        cmbColorSizeOptionChange();
}

// Enables the promotion fields that the chosen type uses: index 0 needs the dates, index 1 the
// quantity, index 2 both. In viewing, all three stay disabled. Fields of the unused kind keep
// their values here; they are only locked.
void TfrmGoodsEdit::suiCmbSaleTypeChange()
{
    const int kind = m_salesType->currentIndex();
    const bool byTime = kind != 1;
    const bool byQuantity = kind != 0;
    const bool editable = !viewing();
    for (const char *field : {"SBeginDate", "SEndDate"})
        if (QWidget *box = dsBaseInfo().editorOf(QLatin1String(field)))
            box->setEnabled(editable && byTime);
    if (QWidget *box = dsBaseInfo().editorOf(QStringLiteral("SalesQty")))
        box->setEnabled(editable && byQuantity);
}

// Brings the two groups into line with the colour/size option. It runs when the operator picks an
// option and at the end of each opening with the switch off. It does nothing without a current
// row, in viewing, or while the option box is disabled.
void TfrmGoodsEdit::cmbColorSizeOptionChange()
{
    db::DataSet &record = dtsBaseInfo();
    if (record.currentRow() < 0 || viewing() || !m_options->isEnabled())
        return;
    const QVariant option = m_options->currentData();
    // A blank option becomes -1, so both group boxes are locked, but the groups in the record are
    // left as they are. Only a real option, 0 included, resets a group.
    const int value = option.isNull() ? -1 : option.toInt();
    const bool colors = value == 1 || value == 3;
    const bool sizes = value == 2 || value == 3;
    const QString none = QLatin1String(SystemColorSizeNo);
    // With option 2, size only, the colour group is set to the system's number and the size box
    // alone is enabled. The comparison avoids a needless write, so opening a goods whose groups
    // already fit does not alter the record.
    if (!option.isNull() && !colors && record.text(QStringLiteral("CGroupNo")) != none)
        record.setValue(QStringLiteral("CGroupNo"), none);
    if (!option.isNull() && !sizes && record.text(QStringLiteral("SGroupNo")) != none)
        record.setValue(QStringLiteral("SGroupNo"), none);
    m_colorGroup->setEnabled(colors);
    m_sizeGroup->setEnabled(sizes);
}

void TfrmGoodsEdit::btGoodsTypeClick()
{
    if (viewing() || dtsBaseInfo().currentRow() < 0)
        return;
    const frame::PickedType picked = frame::PickTypeNode(QStringLiteral("TfrmGoodsType"), this);
    // An empty number means that no type was picked, and the old type stays.
    if (picked.no.isEmpty())
        return;
    // Number and name are written as a pair; the box shows the name, so changing just one would
    // make the display and the stored type disagree.
    dtsBaseInfo().setValue(QStringLiteral("GoodsTypeNo"), picked.no);
    dtsBaseInfo().setValue(QStringLiteral("GoodsTypeName"), picked.name);
}

void TfrmGoodsEdit::btStoreNameClick()
{
    if (viewing() || !frame::DMFM().hasConnection())
        return;
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    // Read before the editor is made, so that a failure is reported without opening a window.
    const Result<QString> sql = frame::GetModuleSQL(connection, QStringLiteral("SQLBrand"));
    if (!sql) {
        frame::ShowErrorBox(sql.error());
        return;
    }
    TfrmBrandEdit editor(this);
    editor.setTableName(QStringLiteral("JBBrand"));
    editor.setTableKey(QStringLiteral("BrandNo"));
    editor.setBaseSQL(*sql);
    // No key and the add flag: the editor starts on a new brand, separate from the goods being
    // edited.
    editor.setKeyValue({});
    editor.setEditFlag(frame::EditFlagAdd);
    editor.exec();
    // This refills all three lookups, not just the brands, and so clears their selections. The
    // refresh at the end of the method shows the record's values in them again.
    fillLookups();
    // The brand added last (the largest number) becomes the goods' brand.
    if (m_brand->count() > 1 && dtsBaseInfo().currentRow() >= 0) {
        QString last;
        for (int i = 1; i < m_brand->count(); ++i)
            last = qMax(last, m_brand->itemData(i).toString());
        dtsBaseInfo().setValue(QStringLiteral("BrandNo"), last);
    }
    dsBaseInfo().refresh();
}

void TfrmGoodsEdit::suiButton1Click()
{
    // The number is checked here too, although IniForm disables the button for a goods without
    // one.
    const QString goodsNo = dtsBaseInfo().text(QStringLiteral("GoodsNo"));
    if (goodsNo.isEmpty())
        return;
    TfrmPrintBarcode labels(this);
    // The window gets its goods through this member, which has to be set before exec.
    labels.strGoodsNo = goodsNo;
    labels.exec();
}

// Writes the goods' dependent data in a fixed order: colour and size groups, components, barcodes.
// The first step that fails returns its status at once and the later ones are not run. Everything
// goes through the connection passed in, so a new step must use that one too and not fetch its
// own.
Status TfrmGoodsEdit::SaveInTransaction(db::Connection &connection, db::DataSet &record)
{
    // The own groups take the goods number, so they follow the goods row.
    if (colorSizeSwitch())
        if (Status s = SaveGoodsColorSizeGroups(connection, frame::context(), record, m_colorSize->chosen()); !s)
            return s;
    // The components come from the page's local rows, including changes made since it was opened.
    if (record.value(QStringLiteral("CombineFlag")).toInt() == 1)
        if (Status s = SaveGoodsCombine(connection, record.text(QStringLiteral("GoodsNo")), m_combine->components()); !s)
            return s;
    // Barcodes are last because their source is taken from the record, which the steps before have
    // received and may have changed.
    return GenerateGoodsBarcodes(connection, GoodsBarcodeSourceOf(record));
}

// The name is completed before the check, so the check judges the record as it will be saved. The
// type's caption is taken from the box for this. On a refusal the operator gets the text, as a
// message box or as a hint depending on the refusal, and the cursor goes to the field it names.
bool TfrmGoodsEdit::CheckRecord()
{
    db::DataSet &record = dtsBaseInfo();
    CompleteGoodsName(record, m_type->edit()->text());
    // The switch is passed in because the check depends on which way of setting colours and sizes
    // is in use.
    const auto refusal = CheckGoodsRecord(record, colorSizeSwitch());
    if (!refusal)
        return true;
    if (refusal->messageBox)
        frame::ShowMessage({QStringLiteral("hint"), refusal->text, frame::MessageIcon::Information,
                            frame::MessageButtons::Ok, frame::MessageAnswer::Ok});
    else
        frame::ShowHintBox(refusal->text);
    focusField(refusal->field);
    return false;
}

// The promotion type box is not bound to the record, so its value is handed over here, before the
// base form saves. Index 0 to 2 becomes 1 to 3, the reverse of the conversion in IniForm.
frame::RecordSaveResult TfrmGoodsEdit::SaveRecord()
{
    PrepareGoodsForSave(dtsBaseInfo(), m_salesType->currentIndex() + 1);
    return TfrmRootSet::SaveRecord();
}

// The base form makes the new row first, and the values set here override what it put there. If no
// row came about, there is nothing to set.
void TfrmGoodsEdit::AddData()
{
    TfrmRootSet::AddData();
    db::DataSet &record = dtsBaseInfo();
    if (record.currentRow() < 0)
        return;
    // A new goods starts without a barcode and with a cost price of 0, even if the row was
    // prefilled with other values.
    record.setValue(QStringLiteral("BarCode"), QVariant());
    record.setValue(QStringLiteral("CostPrice"), 0);
}

} // namespace tvx::masterdata
