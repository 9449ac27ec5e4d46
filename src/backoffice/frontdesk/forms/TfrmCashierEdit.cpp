/*
 * Edits one cashier: code, name and shop are bound to the record, while the password and the
 * rights live in widgets of their own. RecordOpened fills the shop list, empties the password box
 * and ticks the stored rights; CheckRecord judges the record together with the password state;
 * SaveInTransaction writes the password and the ticked rights through the connection it is given.
 * The map m_rights, keyed by right id, links the tick boxes to the stored rights on loading as
 * well as on saving.
 */
#include "backoffice/frontdesk/forms/TfrmCashierEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frontdesk/forms/AddThroughEditor.h"
#include "backoffice/frontdesk/forms/PasswordRow.h"
#include "backoffice/frontdesk/forms/TfrmShopInfoEdit.h"
#include "backoffice/frontdesk/rules/CashierRights.h"
#include "backoffice/frontdesk/rules/DeskPasswords.h"
#include "backoffice/masterdata/forms/parties/LookupList.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace tvx::frontdesk {

// The base gets a check that refuses nothing, because CheckRecord is overridden here: the real
// check also needs to know whether a password exists, which the record alone does not tell it.
TfrmCashierEdit::TfrmCashierEdit(QWidget *parent)
    : TfrmDeskRecordEdit([](const db::DataSet &) { return std::optional<RecordRefusal>(); }, parent)
{
    setWindowTitle(QStringLiteral("Cashier edit"));
    setCodeFieldName(QStringLiteral("CashierCode"));
    setSaveFailedText(QStringLiteral("Saving the data has failed , The same code and bar code and name exists ."));
    masterdata::FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), QStringLiteral("CashierCode"));
    f.text(QStringLiteral("Name"), QStringLiteral("CashierName"));
    m_shop = f.lookup(QStringLiteral("Shop"), QStringLiteral("ShopNo"));

    m_password = PasswordRow(*pnlBody(), QStringLiteral("Password"));
    auto *addShop = new QPushButton(QStringLiteral("New"), pnlBody());
    addShop->setObjectName(QStringLiteral("btnNewShop"));
    addShop->setAutoDefault(false);
    connect(addShop, &QPushButton::clicked, this, &TfrmCashierEdit::addShop);
    pnlBody()->layout()->addWidget(addShop);

    auto *group = new QGroupBox(QStringLiteral("Authorization"), pnlBody());
    auto *grid = new QGridLayout(group);
    int cell = 0;
    for (const CashierRight &right : CashierRights()) {
        auto *box = new QCheckBox(right.caption, group);
        box->setObjectName(QStringLiteral("chkRight%1").arg(right.id));
        m_rights.insert(right.id, box);
        // Three boxes to a row: the box with cell 4 lands in row 1, column 1.
        grid->addWidget(box, cell / 3, cell % 3);
        ++cell;
    }
    auto *all = new QPushButton(QStringLiteral("Choose all"), group);
    auto *none = new QPushButton(QStringLiteral("Clear all"), group);
    all->setObjectName(QStringLiteral("btnChooseAll"));
    none->setObjectName(QStringLiteral("btnClearAll"));
    for (QPushButton *b : {all, none})
        b->setAutoDefault(false);
    connect(all, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { tickAll(false); });
    // By now cell is the number of rights. With 7 of them the boxes fill rows 0 to 2 and the
    // buttons go to row 3, so they stay below the last box for any number.
    grid->addWidget(all, cell / 3 + 1, 0);
    grid->addWidget(none, cell / 3 + 1, 1);
    // The cast holds only while the body panel is laid out by a QGridLayout. The group goes into
    // the first row after the existing ones, and the span of -1 stretches it to the right edge.
    auto *body = static_cast<QGridLayout *>(pnlBody()->layout());
    body->addWidget(group, body->rowCount(), 0, 1, -1);
}

// Changes the tick boxes only; the rights are stored when the record is saved.
void TfrmCashierEdit::tickAll(bool ticked)
{
    if (isViewing())
        return;
    for (QCheckBox *box : std::as_const(m_rights))
        box->setChecked(ticked);
}

void TfrmCashierEdit::loadShops()
{
    masterdata::FillLookupList(*m_shop, QStringLiteral("QTShop"), QStringLiteral("ShopNo"), QStringLiteral("ShopName"));
    // After the list is filled anew, the refresh lets the combo box show the record's shop again.
    dsBaseInfo().refresh();
}

void TfrmCashierEdit::addShop()
{
    if (isViewing() || dtsBaseInfo().currentRow() < 0)
        return;
    TfrmShopInfoEdit editor(this);
    const QString added = AddThroughEditor(editor, QStringLiteral("QTShop"), QStringLiteral("ShopNo"), QStringLiteral("SQLShopInfo"));
    // The list is reloaded before the new number is set, so that the shop is already an entry when
    // the refresh looks for it. An empty result leaves the record's shop as it was.
    loadShops();
    if (!added.isEmpty()) {
        setRecordValue(QStringLiteral("ShopNo"), added);
        dsBaseInfo().refresh();
    }
}

void TfrmCashierEdit::RecordOpened()
{
    loadShops();
    m_password->clear();
    m_password->setEnabled(!isViewing());
    if (isAdding())
        setRecordValue(QStringLiteral("PremiumType"), 0);
    // The boxes are cleared before the early return below, so a new cashier does not start with
    // the ticks of the record shown before.
    for (QCheckBox *box : std::as_const(m_rights))
        box->setChecked(false);
    if (isAdding() || KeyValue().isEmpty() || !frame::DMFM().hasConnection())
        return;
    const Result<QSet<int>> held = LoadCashierRights(frame::DMFM().PADOConnetion1(), KeyValue());
    if (!held) {
        frame::ShowErrorBox(held.error());
        return;
    }
    for (int id : *held)
        m_rights.value(id)->setChecked(true);
}

// The next new cashier has no stored rights to load. Ticks and password are emptied so that those
// of the cashier just saved are not written for the next one.
void TfrmCashierEdit::NextRecordStarted()
{
    for (QCheckBox *box : std::as_const(m_rights))
        box->setChecked(false);
    m_password->clear();
    setRecordValue(QStringLiteral("PremiumType"), 0);
    loadShops();
}

bool TfrmCashierEdit::CheckRecord()
{
    // A typed password is enough. Without one, a cashier being changed may rely on the stored
    // password, and a lookup that fails counts as no password; a new cashier has nothing stored to
    // ask for.
    bool passwordGiven = !m_password->text().isEmpty();
    if (!passwordGiven && !isAdding() && frame::DMFM().hasConnection()) {
        passwordGiven = CashierHasPassword(frame::DMFM().PADOConnetion1(), KeyValue()).valueOr(false);
    }
    const std::optional<RecordRefusal> refusal = CheckCashier(dtsBaseInfo(), passwordGiven);
    // The password box is not one of the inputs made by fields(), so it is focused directly here;
    // other refusals take the usual way through passes().
    if (refusal && refusal->field == QLatin1String("Password")) {
        frame::ShowHintBox(refusal->message);
        m_password->setFocus();
        return false;
    }
    return passes(refusal);
}

Status TfrmCashierEdit::SaveInTransaction(db::Connection &connection, db::DataSet &record)
{
    const QString cashierNo = record.text(QStringLiteral("CashierNo"));
    // The password is written first, and a failure is returned at once, before the rights are
    // touched.
    if (Status written = WriteCashierPassword(connection, cashierNo, m_password->text()); !written)
        return written;
    // The whole set of ticked ids is handed over, not the changes; with no box ticked it is empty.
    QSet<int> ticked;
    for (auto it = m_rights.cbegin(); it != m_rights.cend(); ++it)
        if (it.value()->isChecked())
            ticked.insert(it.key());
    return WriteCashierRights(connection, cashierNo, ticked);
}

} // namespace tvx::frontdesk
