/*
 * Runs the two pages of the account-book window: one creates a book, the other edits the options
 * of a book. On the first page next() checks the names, creates the book and, if the operator
 * agrees, moves on to the options with the new row; when the window opens on the options page,
 * IniForm loads the row of the current book instead. Both paths use one registry connection,
 * opened by registry() at first need. m_accountName and m_dbName are the result for the caller and
 * stay empty until a book has been made.
 */
#include "backoffice/frame/forms/books/TfrmCreateAccount.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/books/BookOptionsPage.h"
#include "backoffice/frame/routines/books/AccountBooks.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

QLineEdit *nameEditor(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TfrmCreateAccount::TfrmCreateAccount(Page page, QWidget *parent) : TfrmRootDialog(parent)
{
    setWindowTitle(QStringLiteral("Account-book parameter "));
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pcMain"));
    // The Page value is used directly as the index in the stack, so the pages must be added in the
    // order of the enum: the new account first, the options second.
    m_pages->addWidget(buildNewAccountPage());

    auto *optionsPage = new QWidget;
    m_options = new BookOptionsPage(optionsPage);
    QPushButton *ok = DialogButton(QStringLiteral("OK"), "btnOK", optionsPage);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnOptionsCancel", optionsPage);
    connect(ok, &QPushButton::clicked, this, &TfrmCreateAccount::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A click only: the box set while a row loads, or unticked by the rule, runs no rule.
    connect(m_options->posFlag(), &QCheckBox::clicked, this, &TfrmCreateAccount::posFlagClicked);
    auto *optionsLayout = new QVBoxLayout(optionsPage);
    optionsLayout->addWidget(m_options);
    optionsLayout->addLayout(ButtonRow({ok, cancel}));
    m_pages->addWidget(optionsPage);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    m_pages->setCurrentIndex(page);
}

TfrmCreateAccount::~TfrmCreateAccount() = default;

QWidget *TfrmCreateAccount::buildNewAccountPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsNewAccount"));
    m_newAccountName = nameEditor("edtAccountName", page);
    m_newDBName = nameEditor("edtDBName", page);
    auto *emptyData = new QRadioButton(QStringLiteral("Empty data"), page);
    emptyData->setObjectName(QStringLiteral("rbEmptyData"));
    emptyData->setChecked(true);
    // Only this button is kept as a member: the two exclude each other, so next() takes "not demo"
    // as empty data.
    m_demoData = new QRadioButton(QStringLiteral("Demo data"), page);
    m_demoData->setObjectName(QStringLiteral("rbDemoData"));
    m_vista = new QCheckBox(QStringLiteral("Vista OS"), page);
    m_vista->setObjectName(QStringLiteral("chkVista"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Account-book Name"), m_newAccountName);
    form->addRow(QStringLiteral("Database Name"), m_newDBName);
    auto *data = new QHBoxLayout;
    data->addWidget(emptyData);
    data->addWidget(m_demoData);
    data->addStretch();
    data->addWidget(m_vista);

    auto *notes = new QLabel(QStringLiteral("(1)  Account-book must be created on the server,"
                                            "please confirm it.\n"
                                            "(2) The first letter of the Accout-book name and "
                                            "database name should be letter.\n"
                                            "(3) It is prefer to use the english name of"
                                            " the database name."),
                             page);
    notes->setObjectName(QStringLiteral("lblNotes"));
    notes->setWordWrap(true);

    auto *progress = new QProgressBar(page);
    // next() finds the bar by this object name and uses it without a test, so the two names must
    // stay the same.
    progress->setObjectName(QStringLiteral("pbCreate"));
    progress->setRange(0, 100);
    progress->hide();

    QPushButton *next = DialogButton(QStringLiteral("Next"), "btnNext", page);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnNewCancel", page);
    connect(next, &QPushButton::clicked, this, &TfrmCreateAccount::next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(data);
    layout->addWidget(notes);
    layout->addWidget(progress);
    layout->addStretch();
    layout->addLayout(ButtonRow({next, cancel}));
    return page;
}

void TfrmCreateAccount::showEvent(QShowEvent *event)
{
    // Only a show made by the program starts with an empty result; a restore from the minimised
    // state must not lose the names of a book already made.
    if (!event->spontaneous()) {
        m_accountName.clear();
        m_dbName.clear();
    }
    TfrmRootDialog::showEvent(event);
}

// The creation page needs only the focus. The options page passes its checks in order, connection,
// administrator, registry, row, and the first that fails closes the window through refuse().
void TfrmCreateAccount::IniForm()
{
    TfrmRootDialog::IniForm();
    if (m_pages->currentIndex() == tsNewAccount) {
        m_newAccountName->setFocus();
        return;
    }
    if (!DMFM().hasConnection()) {
        refuse(QStringLiteral("There is no connection to the account book."));
        return;
    }
    const auto admin = IsSystemAdmin(DMFM().PADOConnetion1(), context().CurrentUserCode);
    if (!admin || !*admin) {
        // Two cases share this branch: a failed query shows its own error, while a successful one
        // that answered no shows the rule.
        refuse(admin ? QStringLiteral("Only the system administrator can use the function!") : admin.error());
        return;
    }
    db::Connection *books = registry();
    if (!books) {
        // No text, because registry() has already shown why the connection failed.
        refuse({});
        return;
    }
    const auto book = ReadAccountBook(*books, context().CurrentAccountNo);
    // The outer test is for a failed read, the inner one for a read that found no row with this
    // number.
    if (!book || !*book) {
        refuse(book ? QStringLiteral("The account book %1 is not registered.").arg(context().CurrentAccountNo)
                    : book.error());
        return;
    }
    m_options->showBook(**book);
}

// The window is being shown: the message and the close come from the event loop.
void TfrmCreateAccount::refuse(const QString &text)
{
    // The text is captured by value because the call runs after refuse() has returned. With the
    // window as context object, the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            if (!text.isEmpty())
                ShowHintBox(text);
            reject();
        },
        Qt::QueuedConnection);
}

db::Connection *TfrmCreateAccount::registry()
{
    // A successful connection is kept for the life of the window, which owns it; callers only
    // borrow the pointer. After a failure m_registry stays empty, so the next call tries again and
    // may show the error again.
    if (!m_registry && DMFM().hasConnection()) {
        auto opened = ConnectAccountRegistry(DMFM().PADOConnetion1(), m_registryCatalog);
        if (opened)
            m_registry = std::move(*opened);
        else
            ShowErrorBox(opened.error());
    }
    return m_registry.get();
}

bool TfrmCreateAccount::CheckAccount(const QString &accountName, const QString &dbName)
{
    db::Connection *books = registry();
    if (!books || !DMFM().hasServer())
        return false;
    // The qualifier is needed: inside the class the plain name would find this method, not the
    // function of the namespace.
    const auto problem = frame::CheckAccount(*books, DMFM().server(), accountName, dbName);
    // A failed check and a found problem are different results: the first gives an error box, the
    // second a message and the focus on the field concerned. Only a check that ran and found
    // nothing returns true.
    if (!problem) {
        ShowErrorBox(problem.error());
        return false;
    }
    if (!*problem)
        return true;
    ShowMessage((*problem)->message);
    QLineEdit *field = (*problem)->field == NewBookField::AccountName ? m_newAccountName : m_newDBName;
    field->setFocus();
    if ((*problem)->selectText)
        field->selectAll();
    return false;
}

void TfrmCreateAccount::next()
{
    // The trimmed names are used for the check, the creation and the result alike, so a blank
    // typed around a name does not reach the registry.
    const QString accountName = m_newAccountName->text().trimmed();
    const QString dbName = m_newDBName->text().trimmed();
    if (!CheckAccount(accountName, dbName))
        return;
    const NewBookData data = m_demoData->isChecked() ? NewBookData::Demo : NewBookData::Empty;
    const Result<QString> source = NewBookSourceFile(data, m_vista->isChecked(), context().RunMode, dbName);
    if (!source) {
        ShowErrorBox(source.error());
        return;
    }
    auto *bar = findChild<QProgressBar *>(QStringLiteral("pbCreate"));
    // The bar shows 20 before the work begins, then whatever percentage the callback reports.
    bar->setValue(20);
    bar->show();
    // registry() can be dereferenced here because CheckAccount returned true, which requires an
    // open connection, and that connection is kept.
    const auto created = CreateAccountBook(*registry(), DMFM().server(), *source, m_vista->isChecked(), accountName,
                                           dbName, [bar](int percent) { bar->setValue(percent); });
    bar->hide();
    if (!created) {
        ShowMessage({QString(), QStringLiteral("Setting up the account book has failed!The reason:") + created.error(),
                     MessageIcon::Error});
        return;
    }
    // Stored before the question, so the caller gets the new book whichever way the window is
    // left, even by Cancel on the options page.
    m_accountName = accountName;
    m_dbName = dbName;
    if (!AskYesNo(QStringLiteral("hint"), QStringLiteral("Congratulations! Saving the account book has succeeded.\n\r"
                                                         "Do you set the Account-book parameters?"))) {
        accept();
        return;
    }
    AccountBook book = *created;
    // Changes only this copy of the row: the tick is a proposal on the options page and reaches
    // the registry when OK saves it.
    book.BirthAlarm = true;
    showOptions(book);
}

void TfrmCreateAccount::showOptions(const AccountBook &book)
{
    // The row is loaded before the page is turned, so the operator does not see the controls with
    // their initial values.
    m_options->showBook(book);
    m_pages->setCurrentIndex(tsAccountOptions);
}

void TfrmCreateAccount::posFlagClicked(bool checked)
{
    // Removing the tick brings a reminder but is not prevented; only setting it is checked against
    // the other books.
    if (!checked) {
        ShowHintBox(QStringLiteral("If there is a POS being used, don't cancel the POS warehouse!"));
        return;
    }
    db::Connection *books = registry();
    // The number of the shown book goes along, so that its own row is not taken for another POS
    // book.
    const auto other = books ? OtherPosBookExists(*books, m_options->book().AccountNo) : Result<bool>(true);
    if (other && !*other)
        return;
    if (!other)
        ShowErrorBox(other.error());
    else
        ShowHintBox(QStringLiteral("Found a account book has been set to POS account book! The system only allows one "
                                   "POS account book, if you want to this account book set to be POS account book, "
                                   "please cancel current POS account book."));
    // Reached when another POS book exists and also when the lookup failed: the tick stays only
    // after a clear "no".
    m_options->posFlag()->setChecked(false);
}

void TfrmCreateAccount::ok()
{
    db::Connection *books = registry();
    if (!books)
        return;
    // After a failed save the window stays open with the operator's settings, so OK can be tried
    // again.
    if (auto st = SaveAccountOptions(*books, m_options->book(), context()); !st) {
        ShowErrorBox(st.error());
        return;
    }
    accept();
}

} // namespace tvx::frame
