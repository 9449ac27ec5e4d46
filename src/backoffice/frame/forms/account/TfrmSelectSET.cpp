/*
 * Lets the user pick a default warehouse, client and supplier and stores the picks in the server
 * configuration file. IniForm fills one list per kind from the open book and selects the stored
 * key; save() collects a key per kind and writes them together. The enabled state of a list links
 * the two steps: a list that could not be loaded is disabled, and its stored key is then written
 * back unchanged.
 */
#include "backoffice/frame/forms/account/TfrmSelectSET.h"

#include "backoffice/frame/forms/base/DialogButtons.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// The kinds that IniForm fills; a new kind needs an entry here as well as a case in list().
constexpr DefaultPartyKind Kinds[] = {DefaultPartyKind::Store, DefaultPartyKind::Client, DefaultPartyKind::Supplier};

QComboBox *combo(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    return c;
}

} // namespace

TfrmSelectSET::TfrmSelectSET(QWidget *parent) : TfrmRootDialog(parent)
{
    setWindowTitle(QStringLiteral("Default selection"));
    m_store = combo("cbxStore", this);
    m_client = combo("cbxClient", this);
    m_supplier = combo("cbxSupplier", this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Warehouse"), m_store);
    form->addRow(QStringLiteral("Client"), m_client);
    form->addRow(QStringLiteral("Supplier"), m_supplier);

    QPushButton *ok = DialogButton(QStringLiteral("OK"), "btnOK", this);
    QPushButton *close = DialogButton(QStringLiteral("close"), "btnClose", this);
    connect(ok, &QPushButton::clicked, this, &TfrmSelectSET::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({ok, close}));
}

QComboBox *TfrmSelectSET::list(DefaultPartyKind kind) const
{
    switch (kind) {
    case DefaultPartyKind::Store:
        return m_store;
    case DefaultPartyKind::Client:
        return m_client;
    case DefaultPartyKind::Supplier:
        // Supplier leaves the switch for the return below, so the function returns a list on every
        // path.
        break;
    }
    return m_supplier;
}

void TfrmSelectSET::IniForm()
{
    TfrmRootDialog::IniForm();
    if (OpNoViewRight() || !DMFM().hasConnection())
        return;
    for (DefaultPartyKind kind : Kinds)
        fill(kind);
}

void TfrmSelectSET::fill(DefaultPartyKind kind)
{
    QComboBox *c = list(kind);
    c->clear();
    // The blank entry with an empty key means no default. It has to stay at index 0, which the
    // selection below falls back to.
    c->addItem(QString(), QString());
    const auto choices = ReadPartyChoices(DMFM().PADOConnetion1(), kind);
    if (!choices) {
        ShowErrorBox(choices.error());
        // Disabling the list makes chosenKey() keep the stored default instead of taking the blank
        // entry.
        c->setEnabled(false);
        return;
    }
    // A book without the table keeps the stored default untouched.
    c->setEnabled(choices->available);
    if (!choices->available) {
        c->setToolTip(QStringLiteral("This account book has no such list yet."));
        return;
    }
    for (const PartyChoice &p : choices->entries)
        c->addItem(p.name, p.key);
    // findData gives -1 when the stored key is no longer among the choices; the blank entry is
    // selected then.
    const int stored = c->findData(ReadDefaultParty(ConfigServerIniPath(), kind));
    c->setCurrentIndex(stored < 0 ? 0 : stored);
}

QString TfrmSelectSET::chosenKey(DefaultPartyKind kind) const
{
    const QComboBox *c = list(kind);
    if (!c->isEnabled())
        return ReadDefaultParty(ConfigServerIniPath(), kind);
    return c->currentData().toString();
}

void TfrmSelectSET::save()
{
    // The initialiser is positional, so the keys must follow the member order of DefaultParties.
    const DefaultParties parties{chosenKey(DefaultPartyKind::Store), chosenKey(DefaultPartyKind::Client),
                                 chosenKey(DefaultPartyKind::Supplier)};
    // After a failed write the dialog stays open with the picks intact.
    if (auto st = SaveDefaultParties(ConfigServerIniPath(), parties, context()); !st) {
        ShowErrorBox(st.error());
        return;
    }
    accept();
}

} // namespace tvx::frame
