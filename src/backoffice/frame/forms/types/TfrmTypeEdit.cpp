/*
 * Edits the columns of one node in a modal dialog and writes them through TypeTree. prepareAdd or
 * prepareModify sets the mode before the show, IniForm empties the inputs and for a change fills
 * them from the node's row, and Save writes them and keeps the saved node as the answer. A failed
 * save leaves the dialog open with the input in place.
 */
#include "backoffice/frame/forms/types/TfrmTypeEdit.h"

#include "backoffice/frame/forms/base/TableChanges.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

void showPlain(const QString &text) { ShowMessage({QString(), text, MessageIcon::None}); }

} // namespace

TfrmTypeEdit::TfrmTypeEdit(QWidget *parent)
    : TfrmRootDialog(parent), m_code(new QLineEdit(this)), m_name(new QLineEdit(this)),
      m_save(DialogButton(QStringLiteral("Save"), "suibtSave", this)),
      m_quit(DialogButton(QStringLiteral("Exit"), "suibtQuit", this)), m_form(new QFormLayout)
{
    m_code->setObjectName(QStringLiteral("suidbCode"));
    m_name->setObjectName(QStringLiteral("suidnName"));
    m_form->addRow(QStringLiteral("Code"), m_code);
    m_form->addRow(QStringLiteral("Name"), m_name);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addLayout(ButtonRow({m_save, m_quit}));
    connect(m_save, &QPushButton::clicked, this, &TfrmTypeEdit::Save);
    connect(m_quit, &QPushButton::clicked, this, &TfrmTypeEdit::reject);
}

// Clearing, loading and saving all run over m_fields, so a column bound here needs no further code
// in the subclass. The field name must be a column of the type table, as it is used to read the
// row and to write it.
QLineEdit *TfrmTypeEdit::addField(const QString &field, const QString &caption)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("suidb") + field);
    m_form->addRow(caption, edit);
    m_fields.append({field, edit});
    return edit;
}

void TfrmTypeEdit::prepareAdd(const QString &parentKey)
{
    m_adding = true;
    m_parentKey = parentKey;
    m_key.clear();
}

// The parent key of an earlier add may remain; Save reads it only when adding.
void TfrmTypeEdit::prepareModify(const QString &key)
{
    m_adding = false;
    m_key = key;
}

void TfrmTypeEdit::LoadUserRights() {}

void TfrmTypeEdit::IniForm()
{
    TfrmRootDialog::IniForm();
    // Emptied before anything can fail, so a show that ends without a save cannot repeat the
    // previous answer.
    m_nameVaule.clear();
    m_saved = {};
    m_code->clear();
    m_name->clear();
    for (const Field &f : m_fields)
        f.edit->clear();
    m_code->setFocus();
    if (m_adding || !DMFM().hasConnection())
        return;
    // The row is read afresh and not taken from the tree, so a node that was deleted after the
    // tree was loaded is reported here.
    const Result<db::DataSet> row = TypeTree(DMFM().PADOConnetion1(), m_table).nodeRow(m_key);
    if (!row || row->isEmpty()) {
        ShowErrorBox(row ? QStringLiteral("The type %1 does not exist (any more).").arg(m_key) : row.error());
        return;
    }
    m_code->setText(row->value(0, m_table.codeField).toString());
    m_name->setText(row->value(0, m_table.nameField).toString());
    for (const Field &f : m_fields)
        f.edit->setText(row->value(0, f.field).toString());
}

void TfrmTypeEdit::Save()
{
    if (!DMFM().hasConnection()) {
        ShowErrorBox(QStringLiteral("There is no connection to the account book."));
        return;
    }
    TypeTree tree(DMFM().PADOConnetion1(), m_table);
    // The proposal goes into the box first, so the operator sees the code the node gets.
    if (m_code->text().trimmed().isEmpty()) {
        // A code of blanks alone counts as missing. The proposed code stays in the box if the save
        // then fails, so the next attempt uses it again.
        const Result<QString> code = tree.proposeCode();
        if (!code) {
            ShowErrorBox(code.error());
            return;
        }
        m_code->setText(*code);
    }
    TypeNodeInput input{m_code->text(), m_name->text(), {}};
    for (const Field &f : m_fields)
        input.otherFields.set(f.field, f.edit->text());
    const Result<TypeNode> saved = m_adding ? tree.addChild(context(), m_parentKey, input) : tree.modify(m_key, input);
    if (!saved) {
        // The two input errors are recognised by their exact text, which decides the box that gets
        // the focus. An error with different wording falls through to the general error box.
        if (saved.error() == QLatin1String(TypeNameEmptyText)) {
            showPlain(saved.error());
            m_name->setFocus();
        } else if (saved.error() == QLatin1String(TypeSameCodeText)) {
            showPlain(saved.error());
            m_code->setFocus();
        } else {
            ShowErrorBox(saved.error());
        }
        return;
    }
    // The answer must be complete before accept(), because the type window reads it as soon as
    // exec() returns.
    m_saved = *saved;
    m_nameVaule = saved->name;
    TableChanges::announce(m_table.table, this);
    accept();
}

} // namespace tvx::frame
