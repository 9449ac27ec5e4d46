#pragma once

#include "backoffice/frame/forms/data/TfrmRootSet.h"
#include "backoffice/masterdata/forms/parties/FieldGrid.h"

#include <QList>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace tvx::masterdata {

class GoodsColorSizePage;
class GoodsCombinePage;
class GoodsPhotoPage;
class PickBox;

// "Goods Info edit": one goods with its units, prices and promotion, its colour and size
// groups (or, with the book's colour/size switch on, colours and sizes of its own) and its
// components, and the photos of its colours. Everything the save writes, the goods row, its
// own groups, its components and its colour/size barcodes, is one transaction.
class TfrmGoodsEdit : public frame::TfrmRootSet {
    Q_OBJECT

public:
    explicit TfrmGoodsEdit(QWidget *parent = nullptr);

    void IniForm() override;
    void AddData() override;

    QTabWidget *pcGoods() const { return m_pages; }
    GoodsColorSizePage *colorSizePage() const { return m_colorSize; }
    GoodsCombinePage *combinePage() const { return m_combine; }
    PickBox *suiGoodsType() const { return m_type; }
    QComboBox *suiCmbSaleType() const { return m_salesType; }
    QComboBox *cmbColorSizeOption() const { return m_options; }

    void btGoodsTypeClick();
    void btStoreNameClick();
    void suiButton1Click();

protected:
    bool CheckRecord() override;
    frame::RecordSaveResult SaveRecord() override;
    Status SaveInTransaction(db::Connection &connection, db::DataSet &record) override;

private:
    void fillLookups();
    void applyColorSizeSwitch();
    void suiCmbSaleTypeChange();
    void cmbColorSizeOptionChange();
    bool colorSizeSwitch() const;
    bool viewing() const { return EditFlag() == frame::EditFlagView; }

    QTabWidget *m_pages;
    QWidget *m_headBody;
    QWidget *m_basicBody;
    QWidget *m_pricesBody;
    QWidget *m_promotionBody;
    QWidget *m_flagsBody;
    FieldGrid m_head;
    FieldGrid m_basic;
    FieldGrid m_prices;
    FieldGrid m_promotion;
    FieldGrid m_flags;
    PickBox *m_type;
    QComboBox *m_brand;
    QPushButton *m_addBrand;
    QComboBox *m_options;
    QComboBox *m_colorGroup;
    QComboBox *m_sizeGroup;
    QComboBox *m_salesType;
    QPushButton *m_printLabels;
    GoodsColorSizePage *m_colorSize;
    GoodsCombinePage *m_combine;
    GoodsPhotoPage *m_photos;
};

} // namespace tvx::masterdata
