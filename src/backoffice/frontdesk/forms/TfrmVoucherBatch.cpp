/*
 * Collects the beginning code, quantity, dates and amount for a run of vouchers and has them
 * created in one call. OK packs the inputs into a VoucherBatch, lets CheckVoucherBatch refuse it
 * and then hands it to CreateVoucherBatch. The dialog closes as accepted only when that call
 * succeeds.
 */
#include "backoffice/frontdesk/forms/TfrmVoucherBatch.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/frontdesk/forms/OptionalDateBox.h"
#include "backoffice/frontdesk/rules/VoucherBatch.h"
#include "shared/routines/MessageBoxes.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tvx::frontdesk {

TfrmVoucherBatch::TfrmVoucherBatch(QWidget *parent)
    : TfrmRootDialog(parent), m_code(new QLineEdit(this)), m_quantity(new QSpinBox(this)),
      m_begin(optionalDateBox("dteBeginDate", this)), m_end(optionalDateBox("dteEndDate", this)),
      m_amount(new QDoubleSpinBox(this))
{
    setWindowTitle(QStringLiteral("add in batches"));
    m_code->setObjectName(QStringLiteral("edtBeginCode"));
    m_quantity->setObjectName(QStringLiteral("spnQuantity"));
    // The range admits 0, so the box alone does not rule out an empty batch.
    m_quantity->setRange(0, 100000);
    m_amount->setObjectName(QStringLiteral("spnAmount"));
    m_amount->setRange(0, 99999999);
    m_amount->setDecimals(2);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Beginning Code"), m_code);
    form->addRow(QStringLiteral("Quantity"), m_quantity);
    form->addRow(QStringLiteral("Beginning Date"), m_begin);
    form->addRow(QStringLiteral("Ending Date"), m_end);
    form->addRow(QStringLiteral("Amount"), m_amount);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Keeps Enter in an edit from triggering a button, so a batch is not created by accident while
    // typing.
    for (QPushButton *b : {ok, cancel})
        b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TfrmVoucherBatch::OK);
    connect(cancel, &QPushButton::clicked, this, &TfrmVoucherBatch::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(frame::ButtonRow({ok, cancel}));
}

void TfrmVoucherBatch::OK()
{
    // One constant object is both checked and created, so the values that pass the check are the
    // ones used. The code is trimmed: " A001 " starts the batch at "A001".
    const VoucherBatch batch{m_code->text().trimmed(), m_quantity->value(), optionalDate(m_begin),
                             optionalDate(m_end), m_amount->value()};
    // Comes before the connection test, so bad input gets its hint even when there is no
    // connection.
    if (const std::optional<QString> refusal = CheckVoucherBatch(batch)) {
        frame::ShowHintBox(*refusal);
        return;
    }
    if (!frame::DMFM().hasConnection())
        return;
    // Only success or failure matters here; the returned list is not read.
    const Result<QStringList> made = CreateVoucherBatch(frame::DMFM().PADOConnetion1(), frame::context(), batch);
    if (!made) {
        // The cause goes on a second line under the fixed text, and the dialog keeps its inputs
        // for another try.
        frame::ShowErrorBox(QStringLiteral("Save error !") + QLatin1Char('\n') + made.error());
        return;
    }
    accept();
}

} // namespace tvx::frontdesk
