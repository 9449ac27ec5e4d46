/*
 * Lays out the inputs for one member card and keeps the discount and balance rows in step with the
 * card's concession method and type. Opening a record, or starting the next new one, sets the
 * defaults of a new card, empties the password box and then shows or hides the two rows. That
 * choice is read from the record and not from the combo boxes, so a pick has to be stored before
 * the handlers run. The password is no field of the record grid: it is written by
 * SaveInTransaction.
 */
#include "backoffice/frontdesk/forms/TfrmCardsInfoEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frontdesk/forms/PasswordRow.h"
#include "backoffice/frontdesk/rules/DeskPasswords.h"
#include "backoffice/frontdesk/rules/MemberCards.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace tvx::frontdesk {

TfrmCardsInfoEdit::TfrmCardsInfoEdit(QWidget *parent) : TfrmDeskRecordEdit(CheckCard, parent)
{
    setWindowTitle(QStringLiteral("Member edit"));
    setCodeFieldName(QStringLiteral("CardsCode"));
    masterdata::FieldGrid &f = fields();
    f.text(QStringLiteral("Member card ID"), QStringLiteral("CardsCode"));
    f.text(QStringLiteral("Cardholder name"), QStringLiteral("HolderNAme"));
    m_type = f.textList(QStringLiteral("Card type"), QStringLiteral("CardType"), CardTypes());
    m_method = f.textList(QStringLiteral("Concession method"), QStringLiteral("SalesType"), ConcessionMethods());
    m_discount = f.text(QStringLiteral("Discount(%)"), QStringLiteral("Discount"));
    m_amount = f.amount(QStringLiteral("Surplus money inside the card"), QStringLiteral("Amount"));
    f.textList(QStringLiteral("Sex"), QStringLiteral("Sex"), {QStringLiteral("Male"), QStringLiteral("Fmale")});
    f.date(QStringLiteral("Date of birth"), QStringLiteral("BirhtDate"));
    f.date(QStringLiteral("The date of delivering card"), QStringLiteral("SendDate"));
    f.date(QStringLiteral("Valid date"), QStringLiteral("BeginDate"));
    f.text(QStringLiteral("Tel"), QStringLiteral("Telephone"));
    f.text(QStringLiteral("postalcode"), QStringLiteral("PostNo"));
    f.text(QStringLiteral("Address"), QStringLiteral("Address"));
    // The delivering person and the two consumption totals are for display; on a new card their
    // values come from startNewCard.
    f.text(QStringLiteral("Delivering person"), QStringLiteral("SendOperator"))->setReadOnly(true);
    f.number(QStringLiteral("Consumption times"), QStringLiteral("TotalSaleCount"), 999999999)->setReadOnly(true);
    f.amount(QStringLiteral("Accumulated consumption"), QStringLiteral("TotalSaleAmount"))->setReadOnly(true);
    f.flag(QStringLiteral("Not Used"), QStringLiteral("StopFlag"));
    f.memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
    m_password = PasswordRow(*pnlBody(), QStringLiteral("Card password"));
    // After the binding has stored the choice.
    connect(m_method, &QComboBox::activated, this, &TfrmCardsInfoEdit::methodChanged);
    connect(m_type, &QComboBox::activated, this, &TfrmCardsInfoEdit::typeChanged);
}

// The two rows are decided independently, so a saving card with the user-defined discount shows
// both and a card with neither choice shows none.
void TfrmCardsInfoEdit::showBoxes()
{
    const db::DataSet &card = dtsBaseInfo();
    fields().setRowVisible(m_discount, card.text(QStringLiteral("SalesType")) == QLatin1String(UserDefineDiscount));
    fields().setRowVisible(m_amount, card.text(QStringLiteral("CardType")) == QLatin1String(SavingCard));
}

void TfrmCardsInfoEdit::methodChanged()
{
    // Emptying the field keeps a percentage typed under the earlier method from staying in the
    // record once its row is hidden. While viewing, the record is left alone.
    if (!isViewing() && dtsBaseInfo().text(QStringLiteral("SalesType")) != QLatin1String(UserDefineDiscount))
        setRecordValue(QStringLiteral("Discount"), QVariant());
    showBoxes();
}

void TfrmCardsInfoEdit::typeChanged()
{
    if (!isViewing())
        showBoxes();
}

// Writes to the record, not to the inputs, so the caller has to refresh them afterwards.
// PointTotal has no input in this form and gets its zero here.
void TfrmCardsInfoEdit::startNewCard()
{
    setRecordValue(QStringLiteral("SendDate"), QDate::currentDate());
    setRecordValue(QStringLiteral("Amount"), 0);
    setRecordValue(QStringLiteral("SendOperator"), frame::context().CurrentUserName);
    for (const char *running : {"TotalSaleCount", "TotalSaleAmount", "PointTotal"})
        setRecordValue(QLatin1String(running), 0);
}

void TfrmCardsInfoEdit::RecordOpened()
{
    if (isAdding())
        startNewCard();
    m_password->clear();
    m_password->setEnabled(!isViewing());
    // The refresh comes after the defaults, so that the inputs show them, and before showBoxes.
    dsBaseInfo().refresh();
    showBoxes();
}

void TfrmCardsInfoEdit::NextRecordStarted() { RecordOpened(); }

frame::RecordSaveResult TfrmCardsInfoEdit::SaveRecord()
{
    // Goes ahead of the base save, which then works on the record as PrepareCardForSave leaves it.
    PrepareCardForSave(dtsBaseInfo());
    return TfrmDeskRecordEdit::SaveRecord();
}

Status TfrmCardsInfoEdit::SaveInTransaction(db::Connection &connection, db::DataSet &record)
{
    // The card is identified by CardNo, not by the CardsCode the user can type. The box's text is
    // handed on even when empty.
    return WriteCardPassword(connection, record.text(QStringLiteral("CardNo")), m_password->text());
}

} // namespace tvx::frontdesk
