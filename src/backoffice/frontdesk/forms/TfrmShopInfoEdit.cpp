/*
 * Edits one shop record, checked by CheckShop, with a warehouse list that can be extended from
 * within the dialog. loadStores refills that list when a record is opened or the next one started,
 * and again after addStore has run the warehouse editor.
 */
#include "backoffice/frontdesk/forms/TfrmShopInfoEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frontdesk/forms/AddThroughEditor.h"
#include "backoffice/masterdata/forms/parties/LookupList.h"
#include "backoffice/masterdata/forms/parties/TfrmStoreEdit.h"

#include <QComboBox>
#include <QLayout>
#include <QPushButton>

namespace tvx::frontdesk {

TfrmShopInfoEdit::TfrmShopInfoEdit(QWidget *parent) : TfrmDeskRecordEdit(CheckShop, parent)
{
    setWindowTitle(QStringLiteral("Shop Info edit"));
    setCodeFieldName(QStringLiteral("ShopCode"));
    masterdata::FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), QStringLiteral("ShopCode"));
    f.text(QStringLiteral("Name"), QStringLiteral("ShopName"));
    m_store = f.lookup(QStringLiteral("Warehouse"), QStringLiteral("StoreNo"));
    auto *add = new QPushButton(QStringLiteral("New"), pnlBody());
    add->setObjectName(QStringLiteral("btnNewStore"));
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &TfrmShopInfoEdit::addStore);
    f.flag(QStringLiteral("In use"), QStringLiteral("IsRegist"));
    f.memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
    pnlBody()->layout()->addWidget(add);
}

void TfrmShopInfoEdit::loadStores()
{
    // The refresh follows the fill, so that the record's StoreNo is shown against the new list.
    masterdata::FillLookupList(*m_store, QStringLiteral("JBStore"), QStringLiteral("StoreNo"), QStringLiteral("StoreName"));
    dsBaseInfo().refresh();
}

void TfrmShopInfoEdit::addStore()
{
    // While viewing, or without a current row, there is no record that could take the new StoreNo.
    if (isViewing() || dtsBaseInfo().currentRow() < 0)
        return;
    masterdata::TfrmStoreEdit editor(this);
    const QString added = AddThroughEditor(editor, QStringLiteral("JBStore"), QStringLiteral("StoreNo"), QStringLiteral("SQLStore"));
    // Reloaded before the value is set, so that the new warehouse is already in the list when the
    // record points to it. This runs after a cancel as well.
    loadStores();
    // Only a warehouse that was saved is taken; a cancelled "New" keeps the shop's own.
    if (!added.isEmpty()) {
        setRecordValue(QStringLiteral("StoreNo"), added);
        dsBaseInfo().refresh();
    }
}

void TfrmShopInfoEdit::RecordOpened() { loadStores(); }

void TfrmShopInfoEdit::NextRecordStarted() { loadStores(); }

} // namespace tvx::frontdesk
