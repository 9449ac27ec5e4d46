/*
 * Edits one counter record, checked by CheckShopTem, and refills its shop list whenever a record
 * is opened.
 */
#include "backoffice/frontdesk/forms/TfrmShopTemEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/masterdata/forms/parties/LookupList.h"

#include <QComboBox>

namespace tvx::frontdesk {

TfrmShopTemEdit::TfrmShopTemEdit(QWidget *parent) : TfrmDeskRecordEdit(CheckShopTem, parent)
{
    setWindowTitle(QStringLiteral("Shelves  data edit"));
    setCodeFieldName(QStringLiteral("ShopTemCode"));
    setSaveFailedText(QStringLiteral("Saving the data has failed , The same code and bar code and name exists ."));
    masterdata::FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), QStringLiteral("ShopTemCode"));
    f.text(QStringLiteral("Name"), QStringLiteral("ShopTemName"));
    m_shop = f.lookup(QStringLiteral("Shop"), QStringLiteral("ShopNo"));
}

void TfrmShopTemEdit::RecordOpened()
{
    // Filled on opening, so shops added since the form was built can appear; the refresh comes
    // after it to show the record's ShopNo against the new list.
    masterdata::FillLookupList(*m_shop, QStringLiteral("QTShop"), QStringLiteral("ShopNo"), QStringLiteral("ShopName"));
    dsBaseInfo().refresh();
}

} // namespace tvx::frontdesk
