/*
 * Builds the window that backup and restore share and leaves the work itself to two virtual calls.
 * The browse button puts the result of browse() into the file-name editor, and the command button
 * calls run(), which reads that editor and reports through showProgress() and hideProgress(). The
 * book's name is filled in by IniForm(), so that has to run before the window is of use.
 */
#include "backoffice/frame/forms/admin/TfrmBookFileDialog.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

TfrmBookFileDialog::TfrmBookFileDialog(const QString &caption, const QString &fileLabel,
                                       const QString &commandCaption, const char *commandName, QWidget *parent)
    : TfrmRootDialog(parent), m_accountName(new QLabel(this)), m_fileName(new QLineEdit(this)),
      m_progress(new QProgressBar(this))
{
    setWindowTitle(caption);
    m_accountName->setObjectName(QStringLiteral("lblAccountName"));
    m_fileName->setObjectName(QStringLiteral("edtFileName"));
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->hide();

    QPushButton *browseButton = DialogButton(QStringLiteral("......."), "btnBrowse", this);
    QPushButton *command = DialogButton(commandCaption, commandName, this);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnCancel", this);
    // The virtual calls sit in click handlers because the subclass part does not exist yet during
    // this constructor. An empty result means the file dialog was cancelled, and the name already
    // typed stays.
    connect(browseButton, &QPushButton::clicked, this, [this] {
        const QString chosen = browse();
        if (!chosen.isEmpty())
            m_fileName->setText(chosen);
    });
    connect(command, &QPushButton::clicked, this, [this] { run(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *file = new QHBoxLayout;
    file->addWidget(m_fileName, 1);
    file->addWidget(browseButton);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Account Name："), m_accountName);
    form->addRow(fileLabel, file);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_progress);
    layout->addLayout(ButtonRow({command, cancel}));
    resize(460, 160);
}

void TfrmBookFileDialog::IniForm()
{
    TfrmRootDialog::IniForm();
    m_accountName->setText(context().CurrentAccountName);
}

void TfrmBookFileDialog::showProgress(int percent)
{
    m_progress->show();
    m_progress->setValue(percent);
    // The work runs on the UI thread, so no paint event is handled until it ends; repaint() draws
    // the new value immediately.
    m_progress->repaint();
}

void TfrmBookFileDialog::hideProgress() { m_progress->hide(); }

} // namespace tvx::frame
