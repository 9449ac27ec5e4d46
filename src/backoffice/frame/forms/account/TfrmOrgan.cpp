/*
 * Edits the organisation record of the open account book. IniForm copies the stored record into
 * the editors and remembers its number, record() gathers the editors into a record again, and
 * save() checks that record before writing it and closing the dialog. The remembered number is
 * passed along with the new record, so the user may change the number itself. FormKeyDown adds a
 * shortcut that switches a main menu item on or off for an administrator.
 */
#include "backoffice/frame/forms/account/TfrmOrgan.h"

#include "backoffice/frame/forms/base/DialogButtons.h"

#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/desk/Organisation.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

constexpr int LongestBarcodeCut = 50;

// The limit holds for text set by code too, not only for typing: QLineEdit cuts a longer value to
// maxLength.
QLineEdit *editor(const char *name, QWidget *parent, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

// The spin box clamps to its range, so a value of 60 set by code would show as 50.
QSpinBox *length(const char *name, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, LongestBarcodeCut);
    return s;
}

} // namespace

TfrmOrgan::TfrmOrgan(QWidget *parent) : TfrmRootDialog(parent)
{
    setWindowTitle(QStringLiteral("Company Info"));
    m_organNo = editor("edtOrganNO", this, 20);
    m_organCode = editor("edtOrganCode", this, 4);
    // The pattern also matches an empty text, so a blank code can be entered and gets as far as
    // the check in save().
    m_organCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_organCode));
    m_organName = editor("edtOrganName", this, 100);
    m_telePhone = editor("edtTelePhone", this, 50);
    m_fax = editor("edtFax", this, 50);
    m_address = editor("edtAddress", this, 200);
    m_email = editor("edtEmail", this, 100);
    m_url = editor("edtUrl", this, 200);
    m_memo = editor("edtMemo", this, 500);
    m_legMan = editor("edtLegMan", this, 50);
    m_firstLen = length("spnFirstLen", this);
    m_lastLen = length("spnLastLen", this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Code"), m_organNo);
    form->addRow(QStringLiteral("Organ ID"), m_organCode);
    form->addRow(QStringLiteral("Name"), m_organName);
    form->addRow(QStringLiteral("Tel"), m_telePhone);
    form->addRow(QStringLiteral("Fax"), m_fax);
    form->addRow(QStringLiteral("Address"), m_address);
    form->addRow(QStringLiteral("Email"), m_email);
    form->addRow(QStringLiteral("URL"), m_url);
    form->addRow(QStringLiteral("Memo"), m_memo);
    form->addRow(QStringLiteral("Legal "), m_legMan);

    auto *barcode = new QGroupBox(QStringLiteral("Bar Code truncation:"), this);
    auto *cuts = new QFormLayout(barcode);
    cuts->addRow(QStringLiteral("prefix"), m_firstLen);
    cuts->addRow(QStringLiteral("suffix"), m_lastLen);

    QPushButton *ok = DialogButton(QStringLiteral("OK"), "btnOK", this);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnCancel", this);
    // OK leads to save(), which closes the dialog itself on success; Cancel closes it at once.
    connect(ok, &QPushButton::clicked, this, &TfrmOrgan::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(barcode);
    layout->addLayout(ButtonRow({ok, cancel}));
}

void TfrmOrgan::IniForm()
{
    TfrmRootDialog::IniForm();
    // Without the right to view or without a connection nothing is read and the editors stay
    // blank.
    if (OpNoViewRight() || !DMFM().hasConnection())
        return;
    db::Connection &book = DMFM().PADOConnetion1();
    const auto stored = ReadOrganRecord(book);
    if (!stored) {
        ShowErrorBox(stored.error());
        return;
    }
    // There are two layers here: the read can fail, handled above, or succeed without finding a
    // record. The second case fills the editors from an empty record.
    const OrganRecord r = stored->value_or(OrganRecord{});
    // Kept apart from the editor, whose text may have changed by the time save() needs the stored
    // number.
    m_storedOrganNo = r.OrganNO;
    m_organNo->setText(r.OrganNO);
    m_organCode->setText(r.OrganCode);
    m_organName->setText(r.OrganName);
    m_telePhone->setText(r.TelePhone);
    m_fax->setText(r.Fax);
    m_address->setText(r.Address);
    m_email->setText(r.Email);
    m_url->setText(r.Url);
    m_memo->setText(r.Memo);
    m_legMan->setText(r.LegMan);
    m_firstLen->setValue(r.FirstLen);
    m_lastLen->setValue(r.LastLen);
    const auto used = IsOrganCodeInUse(book);
    if (!used)
        ShowErrorBox(used.error());
    // Unknown counts as in use, so a code that keys already carry is never changed.
    m_organCode->setReadOnly(!used || *used);
}

OrganRecord TfrmOrgan::record() const
{
    OrganRecord r;
    r.OrganNO = m_organNo->text();
    r.OrganCode = m_organCode->text();
    r.OrganName = m_organName->text();
    r.TelePhone = m_telePhone->text();
    r.Fax = m_fax->text();
    r.Address = m_address->text();
    r.Email = m_email->text();
    r.Url = m_url->text();
    r.Memo = m_memo->text();
    r.LegMan = m_legMan->text();
    r.FirstLen = m_firstLen->value();
    r.LastLen = m_lastLen->value();
    return r;
}

void TfrmOrgan::save()
{
    const OrganRecord r = record();
    // A problem names a single field, so the user is led through several mistakes one at a time,
    // with the focus on the editor concerned.
    if (const auto problem = CheckOrganRecord(r)) {
        ShowMessage(problem->message);
        QLineEdit *editor = problem->field == OrganField::OrganNO     ? m_organNo
                            : problem->field == OrganField::OrganCode ? m_organCode
                                                                      : m_organName;
        editor->setFocus();
        if (editor == m_organCode)
            editor->selectAll();
        return;
    }
    // IniForm lets the window open without a connection, so this has to be checked before the
    // connection is used.
    if (!DMFM().hasConnection()) {
        ShowErrorBox(QStringLiteral("Saving has failed"));
        return;
    }
    auto registry = ConnectAccountRegistry(DMFM().PADOConnetion1(), m_registryCatalog);
    // The order of the two conditions matters: the registry is dereferenced only once it has
    // opened. Either failure gives the same message and leaves the dialog open with the typed
    // values.
    if (!registry || !SaveOrganRecord(DMFM().PADOConnetion1(), **registry, context(), m_storedOrganNo, r)) {
        ShowErrorBox(QStringLiteral("Saving has failed"));
        return;
    }
    accept();
}

bool TfrmOrgan::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    // The base class sees the key first; F2 is looked at only when the base class has not handled
    // it.
    if (TfrmRootDialog::FormKeyDown(event, focus))
        return true;
    if (event->key() != Qt::Key_F2)
        return false;
    toggleDevelopmentMenu();
    return true;
}

// The development items rewrite what every window runs, so only the system administrator
// may bring them up.
void TfrmOrgan::toggleDevelopmentMenu()
{
    if (!DMFM().hasConnection())
        return;
    const auto admin = IsSystemAdmin(DMFM().PADOConnetion1(), context().CurrentUserCode);
    // A rights query that fails counts as not being an administrator.
    if (!admin || !*admin)
        return;
    // The item is found by its object name, since this dialog holds no pointer to the main window.
    // The first match is toggled and the search ends there; if no window has the item, nothing
    // happens.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *item = window->findChild<QAction *>(QStringLiteral("NDesign"))) {
            item->setVisible(!item->isVisible());
            return;
        }
    }
}

} // namespace tvx::frame
