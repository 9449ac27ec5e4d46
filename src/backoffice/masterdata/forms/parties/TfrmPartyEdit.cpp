/*
 * Supplies what party editors have in common: blocks of rows, the type and salesman pickers, and
 * the preset type of a new record. The Layout passed to the constructor names the columns,
 * captions and type window that differ between kinds, and the blocks read it when they are called.
 * The constructor adds no rows itself; the subclass calls the blocks in the order it wants and can
 * put its own rows between them.
 */
#include "backoffice/masterdata/forms/parties/TfrmPartyEdit.h"

#include "backoffice/frame/forms/types/PickTypeNode.h"
#include "backoffice/masterdata/forms/parties/PickBox.h"

#include <QComboBox>

namespace tvx::masterdata {

TfrmPartyEdit::TfrmPartyEdit(MasterKind kind, BalanceInvariant balance, Layout layout, QWidget *parent)
    : TfrmMasterRecordEdit(kind, parent), m_layout(std::move(layout))
{
    // Handing the balance to the base makes it part of every save, with no further call needed
    // from the subclass.
    setBalance(std::move(balance));
}

void TfrmPartyEdit::addHeadFields()
{
    FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), m_layout.codeField);
    f.text(QStringLiteral("Name"), m_layout.nameField);
    // The box shows the type's name, while pickType writes both the name and the key behind it.
    addPicker(f.pick(m_layout.typeCaption, m_layout.typeNameField), [this] { pickType(); });
    // The condition narrows the choice to employees marked as sellers.
    addPicker(f.pick(QStringLiteral("Salesman"), QStringLiteral("EmployeeName")),
              [this] { pickEmployee(QStringLiteral("CountermanFlag=1")); });
}

void TfrmPartyEdit::addContactFields()
{
    FieldGrid &f = fields();
    f.text(QStringLiteral("Contact"), QStringLiteral("LinkMan"));
    f.text(QStringLiteral("Telephone"), QStringLiteral("TelePhone"));
    f.text(QStringLiteral("Mobile Phone"), QStringLiteral("MobilePhone"));
    f.text(QStringLiteral("Fax"), QStringLiteral("Fax"));
    f.text(QStringLiteral("Post Code"), QStringLiteral("PostNo"));
    f.text(QStringLiteral("Email"), QStringLiteral("Email"));
    f.text(QStringLiteral("Web site"), QStringLiteral("Url"));
    f.text(QStringLiteral("Bank"), QStringLiteral("BankNo"));
    f.text(QStringLiteral("Bank account"), QStringLiteral("BankAccount"));
}

void TfrmPartyEdit::addCreditFields()
{
    FieldGrid &f = fields();
    f.number(QStringLiteral("Credit days"), m_layout.creditDaysField, 9999);
    f.amount(QStringLiteral("Credit amount"), m_layout.creditAmountField);
    f.amount(m_layout.initialCaption, QStringLiteral("PreAmount"));
    // The blank first entry makes the position in the list equal to the level: position 0 is no
    // level, and position 3 is the prefix followed by 3.
    QStringList levels{QString()};
    for (int level = 1; level <= 4; ++level)
        levels << QStringLiteral("%1 %2").arg(m_layout.priceLevelPrefix).arg(level);
    f.indexList(QStringLiteral("Price level"), QStringLiteral("PriceLevel"), levels);
    // Kept as it is: 0 settles on receipt, 1 monthly.
    QComboBox *settlement = f.indexList(QStringLiteral("Settlement"), QStringLiteral("AccounType"),
                                        {QStringLiteral("收货"), QStringLiteral("月结")});
    f.setRowVisible(settlement, false);
}

void TfrmPartyEdit::addAddressFields()
{
    fields().memo(QStringLiteral("Address"), QStringLiteral("Address"));
    fields().memo(QStringLiteral("Second address"), QStringLiteral("SendAddress"));
}

void TfrmPartyEdit::pickType()
{
    const frame::PickedType picked = frame::PickTypeNode(m_layout.typeWindowClass, this);
    // An empty number means that the choice was given up, so key and name both keep their values.
    if (picked.no.isEmpty())
        return;
    // Key and name are written together, since the name on screen would otherwise belong to
    // another type than the key.
    setRecordValue(m_layout.typeKeyField, picked.no);
    setRecordValue(m_layout.typeNameField, picked.name);
}

void TfrmPartyEdit::RecordOpened()
{
    // Only a new record takes the type chosen in the list, and only if there is one; an existing
    // record keeps its own. A subclass that overrides this has to call it to keep the preset.
    if (isAdding() && !TypeNoValue().isEmpty()) {
        setRecordValue(m_layout.typeKeyField, TypeNoValue());
        setRecordValue(m_layout.typeNameField, TypeNameValue());
    }
}

} // namespace tvx::masterdata
