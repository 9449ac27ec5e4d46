/*
 * Brings an open book up to the newest version held in the upgrade package. UpdateOldAccount has
 * readPlan open the package and collect the scripts newer than the book, then asks the operator,
 * checks the administrator right and branches on the integer part of the version. The minor path
 * changes the book itself inside one transaction; the major path copies it into a newly created
 * book and removes that one when the copy fails. The plan is read in full before either path
 * starts, because the minor path replaces the book's version rows along the way. One NoticeCloser
 * is handed down both paths and clears the busy notice at the end.
 */
#include "backoffice/frame/routines/books/AccountUpgrade.h"

#include "accountdb/SchemaCompletion.h"
#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/books/SqlScript.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "platform/db/Connection.h"
#include "platform/db/Server.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"
#include "shared/routines/RowWriting.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QtGlobal>

#include <memory>

namespace tvx::frame {

namespace {

// The reason is appended straight to this text, by minorUpgrade for a failed step and by
// UpdateOldAccount for a failed plan or right check.
const QString FailedText = QStringLiteral("Upgrading has failed!The reason:");
const QString SystemTablesText = QStringLiteral("Updateing the database system table...");

// One version row of the package that is newer than the book.
struct VersionScripts {
    // Runs before procedureViewSql of the same version, so views and procedures can refer to
    // tables this script has just made.
    QString tableSql;
    QString procedureViewSql;
};

// What readPlan found out, kept together so that no later step has to ask the package for versions
// again.
struct UpgradePlan {
    // Stays open as long as the plan lives, because replaceSystemTables still reads the package's
    // rows through it.
    std::unique_ptr<db::Connection> package;
    qint64 bookVersion = 0;    // hundredths
    // Stays 0 when no row is newer than the book, so it has a meaning only while `newer` is not
    // empty.
    qint64 newestVersion = 0;  // hundredths
    QList<VersionScripts> newer; // ascending versions
};

// Versions carry two decimals; comparing them as whole hundredths keeps 3.2 from being
// newer than a stored 3.20.
qint64 hundredths(double version) { return qRound64(version * 100.0); }

// A step of the integer part is a new major version, whatever the decimals.
bool isMajorStep(qint64 bookVersion, qint64 newestVersion) { return newestVersion / 100 - bookVersion / 100 >= 1; }

// Scope guard for the busy notice: whichever return ends the upgrade, the destructor closes a
// notice that was shown. It holds a reference to the setup, so the setup must outlive it.
class NoticeCloser {
public:
    explicit NoticeCloser(const UpgradeSetup &setup) : m_setup(setup) {}
    ~NoticeCloser()
    {
        // An empty text closes the notice. Without the flag, an upgrade that ends before its first
        // step would send a close for a notice that never opened.
        if (m_shown)
            m_setup.notice(QString());
    }
    // A copy would close the notice a second time, or while a step is still running.
    NoticeCloser(const NoticeCloser &) = delete;
    NoticeCloser &operator=(const NoticeCloser &) = delete;
    void show(const QString &text)
    {
        // The callback is optional. Returning here also leaves m_shown false, which keeps the
        // destructor from calling an unset function.
        if (!m_setup.notice)
            return;
        m_setup.notice(text);
        m_shown = true;
    }

private:
    const UpgradeSetup &m_setup;
    bool m_shown = false;
};

// Opens the package as a read-only SQLite database, whatever kind of server the book is on. A
// failure to open it travels through readPlan into the operator's message.
Result<std::unique_ptr<db::Connection>> openPackage()
{
    db::ConnectionParams params;
    params.kind = db::ServerKind::Sqlite;
    params.sqliteFile = ProgramFolder() + QStringLiteral("Upgrade.dat");
    params.readOnly = true;
    auto package = std::make_unique<db::Connection>(params);
    if (auto st = package->open(); !st)
        return Result<std::unique_ptr<db::Connection>>::failure(st.error());
    return package;
}

// Reads the book's version, then keeps the package rows above it. Any error on the way ends the
// plan, so a returned plan has an open package and a known book version.
Result<UpgradePlan> readPlan(db::Connection &book)
{
    using R = Result<UpgradePlan>;
    UpgradePlan plan;
    auto package = openPackage();
    if (!package)
        return R::failure(package.error());
    plan.package = std::move(*package);
    auto versionText = GetDatabaseVersion(book);
    if (!versionText)
        return R::failure(versionText.error());
    auto version = DatabaseVersionValue(*versionText);
    if (!version)
        return R::failure(version.error());
    // Rounding matters because decimals are inexact in a double: 1.15 * 100 comes out just below
    // 115, and cutting it off would give 114.
    plan.bookVersion = hundredths(*version);
    auto rows = plan.package->query(
        QStringLiteral("SELECT CurrVersion, TableSQL, ProceViewSQL FROM XTUpgrade ORDER BY CurrVersion"));
    if (!rows)
        return R::failure(rows.error());
    for (int row = 0; row < rows->rowCount(); ++row) {
        const qint64 rowVersion = hundredths(rows->value(row, QStringLiteral("CurrVersion")).toDouble());
        // Equal versions are skipped too. For a book at 3.20 (320), rows 3.10, 3.20, 3.25 and 3.30
        // leave 325 and 330 in the plan.
        if (rowVersion <= plan.bookVersion)
            continue;
        // The rows arrive in ascending order, so the last one kept leaves the highest version
        // here.
        plan.newestVersion = rowVersion;
        plan.newer.append({rows->value(row, QStringLiteral("TableSQL")).toString(),
                           rows->value(row, QStringLiteral("ProceViewSQL")).toString()});
    }
    return plan;
}

// The package's system tables in place of the book's: children are emptied before their
// parents and parents filled before their children.
Status replaceSystemTables(db::Connection &package, db::Connection &book)
{
    enum class Op { Delete, Copy };
    // The order of this list is the order of execution. XTSqlField is emptied first of its group
    // and filled last, XTModuleGroup the other way round; moving an entry can leave child rows
    // without their parent.
    static const struct {
        Op op;
        const char *table;
    } steps[] = {
        {Op::Delete, "XTFCondition"},  {Op::Copy, "XTFCondition"},
        {Op::Delete, "XTSqlField"},    {Op::Delete, "XTSqlData"},   {Op::Delete, "XTModule"},
        {Op::Delete, "XTGroupRight"},  {Op::Delete, "XTSysRight"},  {Op::Delete, "XTModuleGroup"},
        {Op::Copy, "XTModuleGroup"},   {Op::Copy, "XTSysRight"},    {Op::Copy, "XTGroupRight"},
        {Op::Copy, "XTModule"},        {Op::Copy, "XTSqlData"},     {Op::Copy, "XTSqlField"},
        {Op::Delete, "XTTables"},      {Op::Copy, "XTTables"},
        {Op::Delete, "XTUpgrade"},     {Op::Copy, "XTUpgrade"},
    };
    // Stops at the first failure and puts the table's name before the error. The steps already
    // done are undone by the caller's transaction, not here.
    for (const auto &step : steps) {
        const QString table = QString::fromLatin1(step.table);
        const Status st = step.op == Op::Delete ? Status::of(DeleteTableRows(book, table))
                                                : CopyTableRows(package, book, table, {}, table);
        if (!st)
            return Status::failure(QStringLiteral("%1: %2").arg(table, st.error()));
    }
    // Print templates are not in the list above, since emptying and copying them would lose the
    // book's own; they are merged instead.
    return MergeReportTemplates(package, book);
}

// Truncating drops the script of the previous version, as the same two files serve each version in
// turn. The file is closed when `out` goes out of scope, so the text is complete on disk before
// RunSqlScriptFile reads it.
Status writeScript(const QString &file, const QString &text)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) || out.write(text.toUtf8()) < 0)
        return Status::failure(QStringLiteral("%1 cannot be written: %2").arg(file, out.errorString()));
    return {};
}

// The scripts of one version, through the files the package's scripts are run from.
Status runScripts(db::Connection &book, const VersionScripts &scripts, MessagePresenter &messages)
{
    const QString folder = TempFolder();
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("The folder %1 cannot be created.").arg(folder));
    const QString tableFile = folder + QStringLiteral("Table.txt");
    const QString viewFile = folder + QStringLiteral("ProcedureView.txt");
    if (auto st = writeScript(tableFile, scripts.tableSql); !st)
        return st;
    if (auto st = writeScript(viewFile, scripts.procedureViewSql); !st)
        return st;
    // RunSqlScriptFile returns a message when it fails and nothing when it succeeds, so here a set
    // value means failure, the reverse of a Status. The operator sees this detailed message first
    // and then the general one from minorUpgrade.
    if (auto failed = RunSqlScriptFile(book, tableFile)) {
        messages.show(*failed);
        return Status::failure(QStringLiteral("Upgrading the table has faild!"));
    }
    if (auto failed = RunSqlScriptFile(book, viewFile)) {
        messages.show(*failed);
        return Status::failure(QStringLiteral("Upgrading the view has faild!"));
    }
    return {};
}

// Does the work of a minor upgrade in a fixed order: missing schema, system tables, version
// scripts. Each early return leaves the transaction without a commit, so the book keeps its old
// state.
Status runMinorUpgrade(db::Connection &book, const UpgradePlan &plan, NoticeCloser &notice,
                       MessagePresenter &messages)
{
    notice.show(SystemTablesText);
    // Must span the scripts as well: replaceSystemTables already brings in the package's XTUpgrade
    // rows, and keeping those after a failed script would mark the book as newer than it is.
    db::Transaction tx(book);
    if (!tx.started())
        return tx.beginStatus();
    // The version scripts and the new dictionary texts may use tables and columns of the
    // schema that the book does not have yet. The schema changes come first: PostgreSQL
    // refuses them on tables with row changes still to be checked in the transaction.
    if (auto st = accountdb::completeBookTables(book); !st)
        return st;
    if (auto st = replaceSystemTables(*plan.package, book); !st)
        return st;
    notice.show(SystemTablesText);
    // For a book at 3.20 with 3.25 and 3.30 waiting, both scripts of 3.25 run before those of
    // 3.30, so a later script can build on what an earlier one made.
    for (const VersionScripts &scripts : plan.newer)
        if (auto st = runScripts(book, scripts, messages); !st)
            return st;
    return tx.commit();
}

UpgradeResult minorUpgrade(db::Connection &book, const UpgradePlan &plan, NoticeCloser &notice,
                           MessagePresenter &messages)
{
    // Rolled back before the message, so the book is as it was while the operator reads it.
    if (auto st = runMinorUpgrade(book, plan, notice, messages); !st) {
        messages.show(HintBoxMessage(FailedText + st.error()));
        return UpgradeResult::Failed;
    }
    return UpgradeResult::Upgraded;
}

// The connection to the new book is local, so it is gone before majorUpgrade calls removeNewBook,
// which has to drop that same database.
Status copyIntoNewBook(db::Connection &book, const db::Server &server, const QString &dbName, NoticeCloser &notice)
{
    notice.show(QStringLiteral("Upgrading........."));
    auto target = server.connect(dbName);
    if (!target)
        return Status::failure(target.error());
    notice.show(QStringLiteral("Import data from old Account-book into new Account-book，it will take a  few "
                               "minutes......"));
    return CopyAccountBookTables(book, **target);
}

// The half-filled new book and its registry row go again; the old book stays registered.
void removeNewBook(db::Connection &book, const db::Server &server, const QString &registryCatalog,
                   const NewAccountBook &created, MessagePresenter &messages)
{
    // The database goes before its registry row. When it cannot be dropped the row stays, so a
    // book that still exists does not vanish from the registry.
    if (!server.drop(created.DBName)) {
        messages.show(HintBoxMessage(QStringLiteral("Deleting account book failed! The potential reason: Someone is "
                                                    "using the account book.")));
        return;
    }
    auto registry = ConnectAccountRegistry(book, registryCatalog);
    if (!registry)
        return;
    // The registry keeps names as typed; they are unique without regard to case.
    const auto removed =
        (*registry)->execute(QStringLiteral("DELETE FROM AccountInfo WHERE lower(AccountName) = lower(:AccountName)"),
                             {{QStringLiteral("AccountName"), created.AccountName}});
    if (!removed)
        messages.show(ErrorBoxMessage(removed.error()));
}

// Leaves the old book's data alone and works on the new one. Cleaning up is needed only once a
// book was created; the returns before that have nothing to remove.
UpgradeResult majorUpgrade(db::Connection &book, const db::Server &server, const UpgradeSetup &setup,
                           NoticeCloser &notice, MessagePresenter &messages)
{
    messages.show(HintBoxMessage(QStringLiteral("For the safety of data, the system will require you found a new "
                                                "account-book as the after-upgrade account-book, the data of the old "
                                                "account-book is not changed. using the new account-book after the "
                                                "upgrade please!")));
    if (!setup.createNewBook)
        return UpgradeResult::Failed;
    const std::optional<NewAccountBook> created = setup.createNewBook();
    // A window closed without a book and a book with a blank database name are treated alike:
    // there is no database to copy into.
    if (!created || created->DBName.trimmed().isEmpty())
        return UpgradeResult::Failed;
    if (copyIntoNewBook(book, server, created->DBName, notice))
        return UpgradeResult::Upgraded;
    removeNewBook(book, server, setup.registryCatalog, *created, messages);
    return UpgradeResult::Failed;
}

} // namespace

UpgradeResult UpdateOldAccount(db::Connection &book, const db::Server &server, const QString &userCode,
                               MessagePresenter &messages, const UpgradeSetup &setup)
{
    // Declared before anything can fail, so that its destructor runs on each return below.
    NoticeCloser notice(setup);
    auto plan = readPlan(book);
    if (!plan) {
        messages.show(HintBoxMessage(FailedText + plan.error()));
        return UpgradeResult::Failed;
    }
    // Has to come before the major check, which relies on newestVersion having been set by at
    // least one newer row.
    if (plan->newer.isEmpty())
        return UpgradeResult::Unchanged;
    if (!AskYesNo(messages, QStringLiteral("Hint"),
                  QStringLiteral("The edition is not latest and the system will upgrade the account-bookrequirement "
                                 "for upgrade :make sure no work station is using the account-book. Advising "
                                 "backuping the data before upgrade. will you upgrade?")))
        return UpgradeResult::Unchanged;
    auto admin = IsSystemAdmin(book, userCode);
    if (!admin) {
        messages.show(HintBoxMessage(FailedText + admin.error()));
        return UpgradeResult::Failed;
    }
    // A missing right gives Unchanged, so the operator can go on working with the old book; only a
    // failed lookup of the right counts as Failed.
    if (!*admin) {
        messages.show(HintBoxMessage(QStringLiteral("You're not the system administrator, you can't upgrade the "
                                                    "account book!")));
        return UpgradeResult::Unchanged;
    }
    // From 2.95 to 3.01 the integer parts are 2 and 3, which makes a major upgrade; from 3.00 to
    // 3.95 both are 3, which stays minor.
    if (isMajorStep(plan->bookVersion, plan->newestVersion))
        return majorUpgrade(book, server, setup, notice, messages);
    return minorUpgrade(book, *plan, notice, messages);
}

} // namespace tvx::frame
