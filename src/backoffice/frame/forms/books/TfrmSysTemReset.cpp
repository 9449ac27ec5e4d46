/*
 * Runs the clearing of the open account book from a dialog with three save options and a progress
 * bar. ok() works as a chain of gates: an open connection, the administrator right, the operator's
 * confirmation, and a connection to the registry of books. Only then does ClearAccountBook get the
 * options and report its percentage back to the bar. Neither outcome closes the dialog, so ok()
 * can run more than once in one showing.
 */
#include "backoffice/frame/forms/books/TfrmSysTemReset.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/books/BookClearing.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

QCheckBox *option(const QString &caption, const char *name, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

TfrmSysTemReset::TfrmSysTemReset(QWidget *parent) : TfrmRootDialog(parent)
{
    setWindowTitle(QStringLiteral("Account-book clearing"));
    auto *warning = new QLabel(QStringLiteral("Warning:\n"
                                              "(1)All the data will be canceled by the account-clearing!\n"
                                              "(2)Backuping data before clearing data!\n"
                                              "(3)Make sure that no one use this Account-book \n"
                                              "(4)Save beginning data comprises beginning receivable, "
                                              "beginning payable,input Beginning Stock"
                                              "before clearing data"),
                               this);
    warning->setObjectName(QStringLiteral("lblWarning"));
    warning->setWordWrap(true);

    auto *options = new QGroupBox(QStringLiteral("Save options"), this);
    m_saveBasic = option(QStringLiteral("Save basic data"), "chkSaveBasic", options);
    m_saveBeginning = option(QStringLiteral("Save beginning data"), "chkSaveBeginning", options);
    // Starts disabled because the basic-data box starts unticked, the same state
    // updateBeginningOption() would give.
    m_saveBeginning->setEnabled(false);
    m_saveOperator = option(QStringLiteral("Save operator data"), "chkSaveOperator", options);
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_saveBasic);
    optionsLayout->addWidget(m_saveBeginning);
    optionsLayout->addWidget(m_saveOperator);
    // clicked is emitted for the operator's clicks but not for setChecked(), so the slot's own
    // change to the beginning box cannot set off another round.
    connect(m_saveBasic, &QCheckBox::clicked, this, &TfrmSysTemReset::updateBeginningOption);
    connect(m_saveOperator, &QCheckBox::clicked, this, &TfrmSysTemReset::updateBeginningOption);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbClearing"));
    m_progress->setRange(0, 100);
    m_progress->hide();

    QPushButton *okButton = DialogButton(QStringLiteral("OK"), "btnOK", this);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnCancel", this);
    connect(okButton, &QPushButton::clicked, this, &TfrmSysTemReset::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addWidget(options);
    layout->addWidget(m_progress);
    layout->addLayout(ButtonRow({okButton, cancel}));
}

// Beginning data can be kept only together with basic data. Ticking the basic box enables and
// ticks the beginning box; unticking it clears and disables it, so a disabled box never passes a
// leftover tick to ok().
void TfrmSysTemReset::updateBeginningOption()
{
    m_saveBeginning->setEnabled(m_saveBasic->isChecked());
    m_saveBeginning->setChecked(m_saveBasic->isChecked());
}

void TfrmSysTemReset::ok()
{
    if (!DMFM().hasConnection())
        return;
    db::Connection &book = DMFM().PADOConnetion1();
    // The answer has two layers: the outer result fails when the right could not be determined,
    // the inner bool says whether the user is the administrator. Both are settled before the
    // question, so nobody else is asked to confirm a clearing.
    const auto admin = IsSystemAdmin(book, context().CurrentUserCode);
    if (!admin) {
        ShowErrorBox(admin.error());
        return;
    }
    if (!*admin) {
        ShowHintBox(QString::fromLatin1(OnlySystemAdminClearsText));
        return;
    }
    if (!AskYesNo(QStringLiteral("Hint"), QStringLiteral("Account book-canceling will delete all the data of the "
                                                         "account book. Are you sure to clear the account book?")))
        return;
    // Connected only after the confirmation. A failure is not reported here but carried into the
    // result below, so that it reaches the operator through the same message as a failed clearing.
    auto registry = ConnectAccountRegistry(book, m_registryCatalog);
    // Reset before showing, since an earlier run in the same showing leaves the bar at its last
    // percentage.
    m_progress->setValue(0);
    m_progress->show();
    // The values are matched to the fields of ClearingOptions by position: basic, beginning,
    // operator. Reordering either side would keep the wrong data without a compile error.
    const ClearingOptions options{m_saveBasic->isChecked(), m_saveBeginning->isChecked(),
                                  m_saveOperator->isChecked()};
    // The conditional evaluates one branch only, so the book is not touched unless the registry is
    // connected. In **registry the first star unwraps the result and the second the pointer it
    // holds; the local variable keeps that connection alive during the call.
    const Result<Logged> cleared =
        registry ? ClearAccountBook(book, **registry, context(), options, DataFolder() + QStringLiteral("Tovex.dat"),
                                    [this](int percent) { m_progress->setValue(percent); })
                 : Result<Logged>::failure(registry.error());
    if (cleared) {
        // The log outcome travels inside a successful result: the clearing counts as done, and its
        // success is announced, whatever the log part holds.
        ShowLogFailure(cleared->log);
        ShowHintBox(QStringLiteral("Clearing date succeeds!"));
    } else {
        ShowMessage({QString(), QStringLiteral("Clearing date  has failed! Reason：") + cleared.error(),
                     MessageIcon::Error});
    }
    m_progress->hide();
}

} // namespace tvx::frame
