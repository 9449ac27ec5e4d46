/*
 * Asks for a template's new name. OK stores the text as it stands and Cancel empties the answer,
 * each through a handler in the constructor; the caller reads the name after exec() and has to
 * deal with an empty one.
 */
#include "backoffice/frame/forms/print/TfrmUpdateRptName.h"

#include "backoffice/frame/forms/base/DialogButtons.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

TfrmUpdateRptName::TfrmUpdateRptName(QWidget *parent) : TfrmRootDialog(parent), m_edit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Cancel"));
    m_edit->setObjectName(QStringLiteral("edtNewName"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // Neither trimmed nor checked: blanks around the name are kept, and an empty field closes
        // the dialog as well.
        m_name = m_edit->text();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_name.clear();
        reject();
    });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("New NAme："), m_edit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({cancel, ok}));
}

void TfrmUpdateRptName::IniForm()
{
    TfrmRootDialog::IniForm();
    // Closing the window without either button runs neither handler, so the answer has to start
    // empty.
    m_name.clear();
}

} // namespace tvx::frame
