/*
 * Builds the three settle boxes and turns an operator's click into changes of the bill. A click
 * first passes the right check; then SettleBoxClicked works out a SettleChange, which is applied
 * to the other boxes, to the editors found by name in the window and last to the bill header. The
 * opposite direction, from flag to boxes, is SettleTypeFlagChanged, which uses setChecked and so
 * starts no click handling.
 */
#include "backoffice/bills/forms/lines/SettleOptionBoxes.h"

#include "backoffice/bills/forms/TfrmRootOrder.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace tvx::bills {

SettleOptionBoxes::SettleOptionBoxes(frame::TfrmRootOrder &window, QWidget *parent)
    : QGroupBox(parent), m_window(window)
{
    setObjectName(QStringLiteral("grbSelectType"));
    auto *layout = new QHBoxLayout(this);
    const struct {
        SettleBox box;
        const char *name;
        const char *caption;
    } boxes[] = {{SettleBox::Store, "chkSelectStore", "Stock"},
                 {SettleBox::Pay, "chkSelectPay", "Payment"},
                 {SettleBox::PayNStore, "chkSelectPayNStore", "Payment and stock"}};
    for (const auto &b : boxes) {
        auto *check = new QCheckBox(QString::fromLatin1(b.caption), this);
        check->setObjectName(QString::fromLatin1(b.name));
        layout->addWidget(check);
        // box() indexes m_boxes by the enum value, so the values must stay within 0 to 2, and each
        // needs an entry in the table above: the array has no initial values.
        m_boxes[int(b.box)] = check;
        // clicked comes from the operator only, never from setChecked.
        connect(check, &QCheckBox::clicked, this, [this, box = b.box](bool checked) { clicked(box, checked); });
    }
    setEnabled(false);
}

void SettleOptionBoxes::SettleTypeFlagChanged(int settleTypeFlag)
{
    // A flag that matches no box gives an empty optional, which equals none of the three, so they
    // all end up unchecked.
    const std::optional<SettleBox> shown = SettleBoxOf(settleTypeFlag);
    for (SettleBox b : {SettleBox::Store, SettleBox::Pay, SettleBox::PayNStore})
        box(b)->setChecked(shown == b);
}

void SettleOptionBoxes::enableNamed(const char *name, bool enabled)
{
    if (QWidget *w = m_window.findChild<QWidget *>(QString::fromLatin1(name)))
        w->setEnabled(enabled);
}

void SettleOptionBoxes::clearNamed(const char *name)
{
    if (auto *edit = m_window.findChild<QLineEdit *>(QString::fromLatin1(name)))
        edit->clear();
}

void SettleOptionBoxes::clicked(SettleBox which, bool checked)
{
    const frame::LoginContext &login = m_window.bill().login();
    const auto allowed = frame::CheckRight(m_window.bill().connection(), login, login.CurrentUserNo,
                                           m_window.ModuleNo(), SettleRightName(which));
    // A right that could not be read is treated like a refused one; only the message differs.
    if (!allowed || !*allowed) {
        // Qt has already toggled the box when clicked arrives, so !checked restores the state
        // before the click.
        box(which)->setChecked(!checked);
        if (!allowed)
            frame::ShowFailureBox(allowed.error());
        else
            frame::ShowHintBox(QStringLiteral("You are not authorized to use this function!"));
        return;
    }
    const SettleChange change = SettleBoxClicked(which, checked);
    for (SettleBox b : {SettleBox::Store, SettleBox::Pay, SettleBox::PayNStore})
        if (change.unchecks(b))
            box(b)->setChecked(false);
    // An unset optional leaves the editors as they are; only a set one enables or disables them.
    if (change.preAmountEnabled) {
        enableNamed("lblPreAmount", *change.preAmountEnabled);
        enableNamed("suidbPreAmount", *change.preAmountEnabled);
    }
    if (change.clearPreAmount)
        clearNamed("suidbPreAmount");
    if (change.rePayEnabled)
        for (const char *name : {"lblRePayType", "suidbRePayType", "btSelectRePay"})
            enableNamed(name, *change.rePayEnabled);
    db::DataSet &header = m_window.bill().header;
    // Without the flag column the header stays untouched, RePayType and RePayName included, though
    // boxes and editors have followed the click.
    if (!header.hasField(QStringLiteral("SettleTypeFlag")))
        return;
    bool written = header.setValue(QStringLiteral("SettleTypeFlag"), change.settleTypeFlag);
    // setValue stands left of && so that the second field is still written after an earlier write
    // failed; any failure ends in the one message below.
    if (change.clearRePay)
        for (const char *field : {"RePayType", "RePayName"})
            if (header.hasField(QString::fromLatin1(field)))
                written = header.setValue(QString::fromLatin1(field), QVariant()) && written;
    if (!written)
        frame::ShowErrorBox(QStringLiteral("The settle option could not be written into the bill."));
}

} // namespace tvx::bills
