/*
 * Holds the editor for one voucher and the list that opens it. The list decides in its
 * constructor, from the pending drill-down, whether it shows coupons or all vouchers, and that
 * choice fixes its filter, title and adding actions. New vouchers come from the editor, which
 * proposes the server's date as the beginning, or from the batch dialog, after which the list is
 * queried again.
 */
#include "backoffice/frontdesk/forms/TfrmVoucherInfo.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frontdesk/forms/TfrmVoucherBatch.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QToolBar>

namespace tvx::frontdesk {

TfrmVoucherEdit::TfrmVoucherEdit(QWidget *parent) : TfrmDeskRecordEdit(CheckVoucher, parent)
{
    setWindowTitle(QStringLiteral("Voucher"));
    setCodeFieldName(QStringLiteral("VoucherCode"));
    masterdata::FieldGrid &f = fields();
    f.text(QStringLiteral("Code"), QStringLiteral("VoucherCode"));
    f.text(QStringLiteral("Amount"), QStringLiteral("Amount"));
    f.date(QStringLiteral("Beginning Date"), QStringLiteral("BeginDate"));
    f.date(QStringLiteral("Ending Date"), QStringLiteral("EndDate"));
    f.flag(QStringLiteral("In used"), QStringLiteral("IsBack"));
}

void TfrmVoucherEdit::RecordOpened()
{
    // Only a new record gets a proposed date; an existing voucher keeps its own BeginDate.
    if (!isAdding() || !frame::DMFM().hasConnection())
        return;
    // If the server's time cannot be read, no error is shown and no date is proposed; CheckVoucher
    // still insists on one.
    const Result<QDateTime> now = frame::GetServerTime(frame::DMFM().PADOConnetion1());
    if (now)
        setRecordValue(QStringLiteral("BeginDate"), now->date());
    dsBaseInfo().refresh();
}

void TfrmVoucherEdit::NextRecordStarted()
{
    // A further new voucher gets the same date proposal as the first; the focus then goes to the
    // code, ready for typing.
    RecordOpened();
    focusField(QStringLiteral("VoucherCode"));
}

void TfrmVoucherEdit::suibtSaveClick()
{
    // CheckRecord stands last, so it is not run while viewing or without a current row.
    if (isViewing() || dtsBaseInfo().currentRow() < 0 || !CheckRecord())
        return;
    if (!SaveRecord().ok()) {
        frame::ShowErrorBox(QStringLiteral("save error"));
        focusField(QStringLiteral("VoucherCode"));
        return;
    }
    frame::ShowHintBox(QStringLiteral("Save success!"));
    // With the box ticked the form stays open and starts another record instead of closing.
    if (suichkContinue()->isChecked())
        AddData();
    else
        accept();
}

TfrmVoucherInfo::TfrmVoucherInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setMDataSQL(QStringLiteral("SQLVoucherInfo"));
    setMTableName(QStringLiteral("QTVoucher"));
    setBTableKey(QStringLiteral("VoucherNo"));
    setRootSetForm(new TfrmVoucherEdit(this));
    // Asked once and kept in m_coupons, because IniForm and AddInBatches depend on the answer
    // later.
    m_coupons = !frame::context().takeDrillDown().where.isEmpty();
    // COALESCE makes a null IsWXTake count as 0, so such a voucher is not listed as a coupon;
    // "1=1" filters nothing out.
    setBWhere(m_coupons ? QStringLiteral("COALESCE(a.IsWXTake, 0) = 1") : QStringLiteral("1=1"));
    setWindowTitle(m_coupons ? QStringLiteral("微信优惠卷资料") : QStringLiteral("Voucher data"));
    // The inherited bCancel action serves as the batch command here: it gets a new text and is
    // placed in front of bEdit.
    QAction *batches = tvxAction().bCancel;
    batches->setText(QStringLiteral("Add in batches"));
    connect(batches, &QAction::triggered, this, &TfrmVoucherInfo::AddInBatches);
    suitbHead()->insertAction(tvxAction().bEdit, batches);
}

void TfrmVoucherInfo::IniForm()
{
    TfrmRootBaseInfo::IniForm();
    // The coupons come from outside; this list only shows them.
    tvxAction().bAdd->setVisible(!m_coupons);
    tvxAction().bCancel->setVisible(!m_coupons);
    // Adding in batches needs the same right as adding singly, so it is enabled only when the tag
    // of bAdd is 1.
    tvxAction().bCancel->setEnabled(!m_coupons && RightTag(tvxAction().bAdd) == 1);
}

void TfrmVoucherInfo::AddInBatches()
{
    // Repeats the test from IniForm, since this method is public and can be called without going
    // through the action.
    if (m_coupons || RightTag(tvxAction().bAdd) != 1)
        return;
    TfrmVoucherBatch dialog(this);
    dialog.exec();
    // Done whatever the dialog returned, so a cancel queries the list again too.
    RequeryData();
}

} // namespace tvx::frontdesk
