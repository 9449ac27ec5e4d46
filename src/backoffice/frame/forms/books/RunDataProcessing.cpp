/*
 * Makes a processed copy of an account book. The source book is confirmed, backed up and logged
 * first, then the creation window makes the new book, and only that copy is transformed and, for a
 * POS book, balanced. The steps share the program's one connection, which moves from the source to
 * the copy, so the order decides which book a log entry lands in. RunMode in the login context
 * tells other code which phase is running, and a guard object takes the connection back to the
 * registry at the end.
 */
#include "backoffice/frame/forms/books/RunDataProcessing.h"

#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/books/BookAdministrator.h"
#include "backoffice/frame/forms/books/BookWindows.h"
#include "backoffice/frame/forms/books/TfrmSelectDateNDisc.h"
#include "backoffice/frame/routines/books/AccountBooks.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/common/DatePeriods.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/desk/AutoBalanceTimer.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QLocale>

#include <utility>

namespace tvx::frame {

namespace {

// RunMode is 2 exactly while the creation window takes the copy: every way out resets it.
class NewBookParametersMode {
public:
    NewBookParametersMode() { context().RunMode = RunModeNewBookParameters; }
    // Sets the interactive mode, not the one found at construction, so the guard belongs only
    // where the program was interactive before.
    ~NewBookParametersMode() { context().RunMode = RunModeInteractive; }
    NewBookParametersMode(const NewBookParametersMode &) = delete;
    NewBookParametersMode &operator=(const NewBookParametersMode &) = delete;
};

// Ends every run with the connection off the books, on the registry catalog.
class BackOnRegistry {
public:
    explicit BackOnRegistry(const QString &catalog) : m_catalog(catalog) {}
    ~BackOnRegistry()
    {
        // A destructor cannot return the failure, so it is shown here.
        if (Status back = UseDatabase(DMFM().PADOConnetion1(), m_catalog); !back)
            ShowErrorBox(back.error());
    }
    BackOnRegistry(const BackOnRegistry &) = delete;
    BackOnRegistry &operator=(const BackOnRegistry &) = delete;

private:
    QString m_catalog;
};

// The copy of the POS book balances its waiting POS bills unattended; minus stock stays
// allowed until another book is chosen.
void balanceCopiedPosBook(db::Connection &copy)
{
    // Without a balancing routine nothing is done, and MinusStorage in the context stays as it
    // was.
    const CopiedBookBalance &balance = CopiedBookDailyBalance();
    if (!balance)
        return;
    context().MinusStorage = true;
    // exchange() hands back the mode in force, which is put back once the balance has run;
    // MinusStorage is deliberately not put back.
    const int mode = std::exchange(context().RunMode, RunModeUnattendedBalance);
    balance(copy);
    context().RunMode = mode;
}

std::optional<DataProcessing> choosePeriod(QWidget *owner, db::Connection &book)
{
    // The dates offered come from the time read over the book's connection, not from the
    // workstation's clock.
    const auto now = GetServerTime(book);
    if (!now) {
        ShowErrorBox(now.error());
        return std::nullopt;
    }
    TfrmSelectDateNDisc dialog(owner);
    dialog.setDates(GetYearFirstDay(0, *now).date(), now->date());
    dialog.exec();
    if (!dialog.blnOK())
        return std::nullopt;
    return DataProcessing{dialog.dtBeginDAte(), dialog.dtEndDate(), dialog.fltDisc()};
}

// The entry of a run; once the new book is made it names it too.
QString logText(const QString &source, const DataProcessing &p, const QString &copy = {})
{
    // All four values go into one arg() call, so a book name containing "%2" is not itself filled
    // in. The C locale writes the discount with a point, 0.85, whatever the system's settings are.
    QString text = QStringLiteral("数据处理 %1, %2 - %3, 折扣 %4")
                       .arg(source, p.beginDate.toString(Qt::ISODate), p.endDate.toString(Qt::ISODate),
                            QLocale::c().toString(p.discount));
    if (!copy.isEmpty())
        text += QStringLiteral(" -> ") + copy;
    return text;
}

} // namespace

bool RunDataProcessing(QWidget *owner, const QString &registryCatalog, const AccountBook &book)
{
    if (!DMFM().hasConnection() || !DMFM().hasServer())
        return false;
    // Stands before the confirmation, so that each return below, a cancelled re-login included,
    // takes the connection back.
    const BackOnRegistry backOnRegistry(registryCatalog);
    const auto administrator = ConfirmBookAdministrator(owner, book.DBName);
    if (!administrator)
        return false;
    db::Connection &connection = DMFM().PADOConnetion1();
    if (Status backedUp = BackupDatabase(DMFM().server(), book.DBName, DataProcessingBackupFile()); !backedUp) {
        ShowHintBox(QStringLiteral("备份数据库失败!\n") + backedUp.error());
        return false;
    }
    const auto processing = choosePeriod(owner, connection);
    if (!processing)
        return false;
    // The run writes two rows; a log that refuses the first is told once.
    const Status started = WriteUserLog(connection, *administrator, logText(book.DBName, *processing));
    // The connection is still on the source book here, so this entry is in its log even if no new
    // book follows.
    ShowLogFailure(started);

    std::optional<NewAccountBook> created;
    {
        // TfrmCreateAccount::next passes RunMode on when it asks for the source file, so the mode
        // must hold while the window runs. The block ends it before the copy is processed and
        // balanced.
        const NewBookParametersMode mode;
        created = CreateAccountBookWindow(owner, registryCatalog);
    }
    if (!created)
        return false;

    auto registry = ConnectAccountRegistry(connection, registryCatalog);
    // From here st carries the first failure, and later steps run only while it is good. After a
    // failure the condition below gets a plain Status(), so the first error text is not replaced.
    Status st = registry ? Status() : Status::failure(registry.error());
    if (Status used = st ? UseDatabase(connection, created->DBName) : Status(); !used)
        st = Status::failure(QStringLiteral("The account book %1 cannot be opened.\n").arg(created->DBName) +
                             used.error());
    if (st)
        st = ProcessCopiedBook(connection, **registry, created->DBName, *processing);
    if (!st) {
        ShowErrorBox(st.error());
        // True despite the error: the new book already exists, so the caller has to read its list
        // again.
        return true;
    }
    if (book.PosFlag)
        balanceCopiedPosBook(connection);
    // The connection is on the new book by now, so the second entry goes into that book's log.
    const Status done = WriteUserLog(connection, *administrator, logText(book.DBName, *processing, created->DBName));
    if (started)
        ShowLogFailure(done);
    ShowHintBox(QStringLiteral("数据处理完成！"));
    return true;
}

} // namespace tvx::frame
