/*
 * Builds the settings dialog by hand and ties its editors to named fields of a single data set,
 * m_options. IniForm fills that set from the database, the bound editors work on it, and Save
 * checks the print content and writes the set back before closing. Both database steps are skipped
 * without a message while there is no connection. The binding receives m_options at the end of the
 * constructor and must lose it again in the destructor.
 */
#include "backoffice/frontdesk/forms/TfrmSHOPSysSet.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frontdesk/rules/PosOptions.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tvx::frontdesk {

TfrmSHOPSysSet::TfrmSHOPSysSet(QWidget *parent)
    : TfrmRootDialog(parent), m_binding(new frame::RecordBinding(this)), m_content(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Front-Gathering setting"));
    // The object name is derived from the field, so "Header" gives an edit named edtHeader;
    // renaming a field therefore renames its widget too.
    const auto text = [this](QFormLayout *form, const QString &caption, const QString &field) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edt") + field);
        form->addRow(caption, edit);
        m_binding->bind(edit, field);
    };
    // The check box carries its own caption and so takes a whole form row; "PrintDiscount" gives a
    // box named chkPrintDiscount.
    const auto flag = [this](QFormLayout *form, const QString &caption, const QString &field) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QStringLiteral("chk") + field);
        form->addRow(box);
        m_binding->bind(box, field);
    };

    auto *tab = new QGroupBox(QStringLiteral("Tab Setting"), this);
    auto *tabForm = new QFormLayout(tab);
    text(tabForm, QStringLiteral("Tab title 1"), QStringLiteral("Header"));
    text(tabForm, QStringLiteral("Tab title 2"), QStringLiteral("HeaderExplain"));
    text(tabForm, QStringLiteral("Tab footnote 1"), QStringLiteral("Footer"));
    text(tabForm, QStringLiteral("Tab footnote 2"), QStringLiteral("FooterExplain"));
    m_content->setObjectName(QStringLiteral("cmbPrintContent"));
    // Text and item data are the same string, so reading the choice either way gives the same
    // content.
    for (const QString &content : PrintContents())
        m_content->addItem(content, content);
    tabForm->addRow(QStringLiteral("Content"), m_content);

    auto *print = new QGroupBox(QStringLiteral("Print Content"), this);
    auto *printForm = new QFormLayout(print);
    flag(printForm, QStringLiteral("Discount column"), QStringLiteral("PrintDiscount"));
    flag(printForm, QStringLiteral("Member Card"), QStringLiteral("PrintCardNo"));
    flag(printForm, QStringLiteral("bill No."), QStringLiteral("PrintOrderNo"));
    flag(printForm, QStringLiteral("Discount amount"), QStringLiteral("PrintDisAmount"));
    flag(printForm, QStringLiteral("Shopping Guide"), QStringLiteral("PrintPOSEmployee"));

    auto *other = new QGroupBox(QStringLiteral("Other Settting"), this);
    auto *otherForm = new QFormLayout(other);
    auto *digits = new QSpinBox(this);
    digits->setObjectName(QStringLiteral("spnAmountPoint"));
    digits->setRange(0, 4);
    otherForm->addRow(QStringLiteral("Decimal digits of the amount:"), digits);
    auto *perPoint = new QDoubleSpinBox(this);
    perPoint->setObjectName(QStringLiteral("spnPerJFAmount"));
    // No decimals are set, so Qt's default of two applies and an amount such as 12.50 can be
    // entered.
    perPoint->setRange(0, 999999);
    otherForm->addRow(QStringLiteral("Consumption amount of one mark"), perPoint);
    flag(otherForm, QStringLiteral("No marks for sales  promotion"), QStringLiteral("SPNotDiscount"));
    flag(otherForm, QStringLiteral("No marks for member price"), QStringLiteral("VIPNotDiscount"));
    auto *days = new QSpinBox(this);
    days->setObjectName(QStringLiteral("spnBackDays"));
    days->setRange(0, 3650);
    // Prefix and suffix turn the number into a sentence: 7 reads "refundable within 7 days", which
    // is why the row has no caption.
    days->setPrefix(QStringLiteral("refundable within "));
    days->setSuffix(QStringLiteral(" days"));
    otherForm->addRow(days);
    flag(otherForm, QStringLiteral("Voucher must be input code"), QStringLiteral("Voucher"));
    m_binding->bind(m_content, QStringLiteral("PrintContent"));
    m_binding->bind(digits, QStringLiteral("AmountPoint"));
    m_binding->bind(perPoint, QStringLiteral("PerJFAmount"));
    m_binding->bind(days, QStringLiteral("BackDays"));

    auto *save = new QPushButton(QStringLiteral("Save"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Auto-default buttons of a dialog react to Enter; switching that off keeps Enter in an edit
    // from saving or cancelling.
    for (QPushButton *b : {save, cancel})
        b->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TfrmSHOPSysSet::Save);
    connect(cancel, &QPushButton::clicked, this, &TfrmSHOPSysSet::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tab);
    layout->addWidget(print);
    layout->addWidget(other);
    layout->addLayout(frame::ButtonRow({save, cancel}));
    // Attached after all editors are bound. The set is still unfilled here; IniForm later fills
    // this same object, so the address stays good.
    m_binding->setDataSet(&m_options);
}

// m_options is destroyed before the base class deletes its child objects, m_binding among them, so
// the binding has to let go of the set first.
TfrmSHOPSysSet::~TfrmSHOPSysSet() { m_binding->setDataSet(nullptr); }

void TfrmSHOPSysSet::IniForm()
{
    TfrmRootDialog::IniForm();
    if (!frame::DMFM().hasConnection())
        return;
    // A failed load shows its error and leaves m_options untouched.
    Result<db::DataSet> options = OpenPosOptions(frame::DMFM().PADOConnetion1());
    if (!options) {
        frame::ShowErrorBox(options.error());
        return;
    }
    // Assigned into the existing member, because the binding holds its address.
    m_options = std::move(*options);
}

void TfrmSHOPSysSet::Save()
{
    // With no current row there is nothing to write; the dialog then stays open and says nothing.
    if (m_options.currentRow() < 0 || !frame::DMFM().hasConnection())
        return;
    // Trimmed, so a content made of spaces counts as not chosen.
    if (m_options.text(QStringLiteral("PrintContent")).trimmed().isEmpty()) {
        frame::ShowHintBox(QStringLiteral("Please choose the content of the tab setting!"));
        return;
    }
    // A failed save leaves the dialog open with the entries still in m_options, so the user can
    // try again; only a successful one reaches accept().
    if (const Status saved = SavePosOptions(frame::DMFM().PADOConnetion1(), m_options); !saved) {
        frame::ShowErrorBox(saved.error());
        return;
    }
    accept();
}

} // namespace tvx::frontdesk
