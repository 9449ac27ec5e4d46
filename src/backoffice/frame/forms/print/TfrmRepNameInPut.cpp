/*
 * Asks for a name with OK and Cancel. OK stores the trimmed text and closes the dialog, Cancel
 * empties the stored name; the caller reads it after exec(), where an empty name means that none
 * was given.
 */
#include "backoffice/frame/forms/print/TfrmRepNameInPut.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "shared/routines/MessageBoxes.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

TfrmRepNameInPut::TfrmRepNameInPut(QWidget *parent) : TfrmRootDialog(parent), m_edit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Input"));
    m_edit->setObjectName(QStringLiteral("edtName"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &TfrmRepNameInPut::ok);
    connect(cancel, &QPushButton::clicked, this, &TfrmRepNameInPut::cancel);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), m_edit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({ok, cancel}));
}

void TfrmRepNameInPut::ok()
{
    // Trimming comes before the check, so a name of blanks alone is refused and " Invoice " is
    // kept as "Invoice".
    const QString name = m_edit->text().trimmed();
    if (name.isEmpty()) {
        ShowHintBox(QStringLiteral("The name can not be empty!"));
        // Leaving without accept() keeps the dialog open, so the operator can correct the name.
        return;
    }
    m_name = name;
    accept();
}

void TfrmRepNameInPut::cancel()
{
    m_name.clear();
    reject();
}

} // namespace tvx::frame
