/*
 * Edits and lists the top-ups of stored-value cards. The card box leads to chooseCard(), which
 * writes the card found into the record; saving hands the top-up as loaded and as it stands now to
 * ApplyCardTopUp. m_loaded is that starting point: it is set when a record opens and again after a
 * successful save, and has to equal what is already stored, or the balance would move by a wrong
 * amount.
 */
#include "backoffice/frontdesk/forms/TfrmAddCardAmount.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frontdesk/rules/MemberCards.h"
#include "backoffice/masterdata/forms/parties/PickBox.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace tvx::frontdesk {

TfrmAddCardAmountEdit::TfrmAddCardAmountEdit(QWidget *parent) : TfrmDeskRecordEdit(CheckCardTopUp, parent)
{
    setWindowTitle(QStringLiteral("Add money to member card"));
    masterdata::FieldGrid &f = fields();
    m_card = f.pick(QStringLiteral("Member card ID"), QStringLiteral("CardsCode"));
    // Makes the box typable, so a card code can be entered by hand and looked up when editing
    // ends.
    m_card->edit()->setReadOnly(false);
    m_card->button()->setText(QStringLiteral("......."));
    f.text(QStringLiteral("Added value"), QStringLiteral("Amount"));
    // Date and operator are not for typing: RecordOpened() fills them in for a new top-up.
    f.date(QStringLiteral("Date"), QStringLiteral("AddDate"))->setEnabled(false);
    f.text(QStringLiteral("Operator"), QStringLiteral("Operator"))->setReadOnly(true);
    connect(m_card, &masterdata::PickBox::pickRequested, this, &TfrmAddCardAmountEdit::chooseCard);
    connect(m_card->edit(), &QLineEdit::editingFinished, this, [this] {
        // Leaving the box empty opens no dialog; the button and the Enter key still do.
        if (!m_card->edit()->text().isEmpty())
            chooseCard();
    });
}

void TfrmAddCardAmountEdit::chooseCard()
{
    // The pick dialog takes the focus from the box, which would ask again.
    if (m_choosing || isViewing() || dtsBaseInfo().currentRow() < 0)
        return;
    m_choosing = true;
    db::DataSet card;
    const Result<bool> chosen =
        masterdata::SelectCards(QStringLiteral("CardsCode"), m_card->edit()->text(),
                                QStringLiteral("a.CardType = '%1'").arg(QLatin1String(SavingCard)), card, this);
    m_choosing = false;
    if (!chosen)
        frame::ShowErrorBox(chosen.error());
    // After an error or a cancelled choice both fields are set to null, so a typed code that
    // matched no card does not stay in the record.
    const bool found = chosen && *chosen;
    setRecordValue(QStringLiteral("CardsCode"), found ? card.value(QStringLiteral("CardsCode")) : QVariant());
    setRecordValue(QStringLiteral("EndAmount"), found ? card.value(QStringLiteral("Amount")) : QVariant());
    dsBaseInfo().refresh();
}

CardTopUp TfrmAddCardAmountEdit::current()
{
    const db::DataSet &r = dtsBaseInfo();
    // A missing amount reads as 0.
    return {r.text(QStringLiteral("CardsCode")), r.value(QStringLiteral("Amount")).toDouble()};
}

void TfrmAddCardAmountEdit::RecordOpened()
{
    if (isAdding()) {
        setRecordValue(QStringLiteral("AddDate"), QDate::currentDate());
        setRecordValue(QStringLiteral("Operator"), frame::context().CurrentUserName);
        dsBaseInfo().refresh();
        // A new top-up has nothing stored yet, so it is compared with an empty one and its whole
        // amount counts.
        m_loaded = {};
    } else {
        m_loaded = current();
    }
}

// Clears the card of the previous top-up, then goes through RecordOpened() again for the date, the
// operator and a fresh m_loaded.
void TfrmAddCardAmountEdit::NextRecordStarted()
{
    setRecordValue(QStringLiteral("CardsCode"), QVariant());
    setRecordValue(QStringLiteral("EndAmount"), QVariant());
    RecordOpened();
    m_card->edit()->setFocus();
}

Status TfrmAddCardAmountEdit::SaveInTransaction(db::Connection &connection, db::DataSet &)
{
    // With 100 loaded and 150 entered now, the difference is 50. Both states are passed because
    // the card may have changed too.
    return ApplyCardTopUp(connection, m_loaded, current());
}

void TfrmAddCardAmountEdit::suibtSaveClick()
{
    if (isViewing() || dtsBaseInfo().currentRow() < 0 || !CheckRecord())
        return;
    const frame::RecordSaveResult result = SaveRecord();
    // After a failure the window stays open and m_loaded is untouched, so another attempt starts
    // from the same stored state.
    if (!result.ok()) {
        frame::ShowErrorBox(QStringLiteral("Adding  money has failed!"));
        m_card->edit()->setFocus();
        return;
    }
    // What was written is the top-up as loaded now: saving it again moves only the difference.
    m_loaded = current();
    frame::ShowHintBox(QStringLiteral("Adding  money has succeeded!"));
    if (suichkContinue()->isChecked())
        AddData();
    else
        accept();
}

bool TfrmAddCardAmountEdit::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter in the card box looks the card up, even when the box is empty; returning true keeps
    // the key from the base class.
    if (enter && focus == m_card->edit()) {
        chooseCard();
        return true;
    }
    return TfrmDeskRecordEdit::FormKeyDown(event, focus);
}

TfrmAddCardAmount::TfrmAddCardAmount(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Add money to member card"));
    setMDataSQL(QStringLiteral("SQLQTAddCardAmount"));
    setMTableName(QStringLiteral("QTADDCardAmount"));
    setBTableKey(QStringLiteral("AddCardNo"));
    // The list and its editor work on the same record: the editor's AddDate, Amount and CardsCode
    // are columns the list's SQL has to supply.
    setRootSetForm(new TfrmAddCardAmountEdit(this));
}

} // namespace tvx::frontdesk
