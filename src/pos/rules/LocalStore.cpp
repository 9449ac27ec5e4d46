/*
 * Creates, opens and upgrades the terminal's SQLite file. LocalStoreTables and LocalTableDdl
 * describe the wanted tables for both creation and upgrade, so the two cannot drift apart; a
 * higher LocalSchemaVersion is what makes existing files go through the upgrade. Opening keeps a
 * fixed order: file check, connection, application id, schema version, durable writes, then the
 * upgrade if one is due. The two ways to open differ in when the pages are checked, before the
 * connection opens or in the background afterwards.
 */
#include "pos/rules/LocalStore.h"

#include "accountdb/SchemaCompletion.h"
#include "accountdb/SchemaTable.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// Q_INIT_RESOURCE must not be used inside a namespace, so this wrapper stays at global scope. The
// call registers resources that would otherwise be left out when they are linked in from a static
// library.
static void initPosRulesResources()
{
    Q_INIT_RESOURCE(pos_rules);
}

namespace tvx::pos {

namespace {

// Tells our local files from other SQLite files ("TVXP").
constexpr qint64 LocalApplicationId = 0x54565850;

// Copies of the central book's tables, with the book's columns.
const char *const BookCopies[] = {
    // the downloaded master data
    "JBStore", "JBEmployee", "JBGoods", "QTVoucher", "QTShop", "QTShopTem", "QTCards", "QTCashier",
    "JBClothBarCode", "JBCGroup", "JBCGroupDetail", "JBSGroup", "JBSGroupDetail", "JBGoodsType", "JBColor",
    "JBSize", "QTCashierRight", "QTCardDiscount", "QTSysSet",
    // what the terminal writes off-net and sends up later, and the organisation it reads
    "QTSaleOrder", "QTSaleOrderDetail", "QTOnOverOrder", "QTADDCardAmount", "JBOrgan",
};

// Local tables with the columns of a book table under another name.
struct RenamedCopy {
    const char *table;
    const char *bookTable;
};
const RenamedCopy RenamedCopies[] = {
    {"GoodsTemp", "JBGoods"},
    {"QTHalSaleOrder", "QTSaleOrder"},
    {"QTHalSaleOrderDetail", "QTSaleOrderDetail"},
};

QString readResource(const QString &path)
{
    // The comma expression registers the resources once, before the first read; the initialisation
    // of a local static is also safe when two threads arrive together.
    static const bool registered = (initPosRulesResources(), true);
    Q_UNUSED(registered);
    QFile file(path);
    // The files are compiled in; a missing one is a broken build, not a run-time condition.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("point-of-sale resource %s is missing", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// The book's rows arrive already checked by the book, a table at a time and in any order:
// the copies keep the columns and keys but not the references between tables.
QString withoutReferences(const QString &ddl)
{
    // Fits a reference written at its column, with at most the deferral clause after it: "ShopNo
    // TEXT REFERENCES QTShop (ShopNo)" becomes "ShopNo TEXT".
    static const QRegularExpression reference(
        QStringLiteral("\\s+REFERENCES\\s+\\w+\\s*\\([^)]*\\)(\\s+DEFERRABLE\\s+INITIALLY\\s+DEFERRED)?"),
        QRegularExpression::CaseInsensitiveOption);
    return QString(ddl).remove(reference);
}

// Gives a book table's statements a new table name. Index names share one namespace within a
// SQLite file, so a copy beside its original needs other index names too.
QString renamed(const QString &ddl, const QString &from, const QString &to)
{
    // Letters and digits next to the name prevent a match, but an underscore does not. From
    // JBGoods to GoodsTemp, "IX_JBGoods_Name" would become "IX_GoodsTemp_Name", while
    // "JBGoodsType" stays as it is.
    const QRegularExpression name(QStringLiteral("(?<![A-Za-z0-9])%1(?![A-Za-z0-9])").arg(from),
                                  QRegularExpression::CaseInsensitiveOption);
    return QString(ddl).replace(name, to);
}

// The CREATE TABLE statement of the local schema text that creates `table`, with its indexes.
QString ownTableDdl(const QString &table)
{
    // Split once and kept, since this function runs for one table after another and the
    // compiled-in text does not change.
    static const QStringList statements = db::splitStatements(readResource(QStringLiteral(":/pos/schema/LocalStore.sql")));
    // The bracket required after the name keeps a table from matching another whose name merely
    // begins the same way.
    const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+%1\\s*\\(").arg(table),
                                    QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression index(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+\\w+\\s+ON\\s+%1\\s*\\(").arg(table),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList own;
    // The statements keep their order from the schema text, so a table has to stand there before
    // its indexes. A table the text does not mention gives an empty string.
    for (const QString &statement : statements)
        if (create.match(statement).hasMatch() || index.match(statement).hasMatch())
            own << statement.trimmed() + u';';
    return own.join(u'\n');
}

// Reads the names from the schema text, so a table added there joins the list without a change
// here. Its name must directly follow CREATE TABLE, as ownTableDdl expects too.
QStringList ownTables()
{
    static const QRegularExpression create(QStringLiteral("CREATE\\s+TABLE\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    auto it = create.globalMatch(readResource(QStringLiteral(":/pos/schema/LocalStore.sql")));
    while (it.hasNext())
        tables << it.next().captured(1);
    return tables;
}

Result<qint64> pragma(db::Connection &connection, const char *name)
{
    auto value = connection.scalar(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    if (!value)
        return Result<qint64>::failure(value.error());
    return value->toLongLong();
}

// SQLite keeps user_version in the database file and under transaction control, so a stamp that is
// not committed is undone together with the table changes around it.
Status stampVersion(db::Connection &connection)
{
    return connection.executeScript(QStringLiteral("PRAGMA user_version = %1").arg(LocalSchemaVersion));
}

db::ConnectionParams localParams(const QString &file, bool create)
{
    db::ConnectionParams params;
    params.kind = db::ServerKind::Sqlite;
    params.sqliteFile = file;
    params.createIfMissing = create;
    return params;
}

// A power cut must not take a committed off-net bill with it.
Status makeDurable(db::Connection &connection)
{
    return connection.executeScript(QStringLiteral("PRAGMA synchronous = FULL"));
}

// Sets the permissions as a whole instead of adding to them: only the owner's reading and writing
// remain.
Status ownerOnly(const QString &file)
{
    if (!QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner))
        return Status::failure(QStringLiteral("Cannot protect the local database file %1.").arg(file));
    return {};
}

Status checkFile(const QString &file, db::SqliteCheck depth)
{
    if (Status st = db::checkSqliteFile(file, depth); !st)
        return Status::failure(QStringLiteral("The local database file %1 is damaged: %2").arg(file, st.error()));
    return {};
}

// Opens a file whose header was checked; `pagesChecked` tells whether its pages were too.
Result<std::unique_ptr<db::Connection>> openChecked(const QString &file, bool pagesChecked)
{
    using Opened = Result<std::unique_ptr<db::Connection>>;
    // With creation switched off, a file that has vanished since the check is an error and does
    // not come back as an empty database.
    auto connection = std::make_unique<db::Connection>(localParams(file, false));
    if (Status st = connection->open(); !st)
        return Opened::failure(QStringLiteral("Can not connect with local server! %1").arg(st.error()));
    auto application = pragma(*connection, "application_id");
    auto version = pragma(*connection, "user_version");
    if (!application || !version)
        return Opened::failure(application ? version.error() : application.error());
    // This test and the version test stand before the upgrade, so a foreign or newer file is
    // refused before any table is changed.
    if (*application != LocalApplicationId)
        return Opened::failure(QStringLiteral("%1 is not a local database file of this program.").arg(file));
    if (*version > LocalSchemaVersion)
        return Opened::failure(QStringLiteral("The local database file %1 belongs to a newer version of the program "
                                              "(schema %2, this program knows %3).")
                                   .arg(file).arg(*version).arg(LocalSchemaVersion));
    // The synchronous setting belongs to the connection, not to the file, so it is made at each
    // opening. SQLite does not let it change inside a transaction, so it comes before the
    // upgrade's.
    if (Status st = makeDurable(*connection); !st)
        return Opened::failure(st.error());
    if (*version < LocalSchemaVersion) {
        // The upgrade writes to the file, so its pages are checked first when the caller has
        // looked at the header only.
        if (!pagesChecked)
            if (Status st = checkFile(file, db::SqliteCheck::Quick); !st)
                return Opened::failure(st.error());
        // Table changes and version stamp are committed together. If one step fails, the file
        // keeps its old version and the next opening tries again.
        db::Transaction tx(*connection);
        if (!tx.started())
            return Opened::failure(tx.beginStatus().error());
        // There are no steps per version: a file of any older version is completed against the
        // full table list.
        if (Status st = accountdb::completeTables(*connection, LocalStoreTables(), LocalTableDdl); !st)
            return Opened::failure(QStringLiteral("The local database file %1 cannot be upgraded: %2").arg(file, st.error()));
        if (Status st = stampVersion(*connection); !st)
            return Opened::failure(st.error());
        if (Status st = tx.commit(); !st)
            return Opened::failure(QStringLiteral("The local database file %1 cannot be upgraded: %2").arg(file, st.error()));
    }
    return Opened(std::move(connection));
}

} // namespace

QStringList LocalStoreTables()
{
    QStringList tables;
    for (const char *table : BookCopies)
        tables << QLatin1String(table);
    for (const RenamedCopy &copy : RenamedCopies)
        tables << QLatin1String(copy.table);
    return tables + ownTables();
}

// Looks among the book copies first, then the renamed copies, then in the local schema text,
// without regard to case. GoodsTemp, for example, gets the statements of JBGoods under its own
// name. A name found nowhere gives an empty string.
QString LocalTableDdl(const QString &table)
{
    for (const char *copy : BookCopies)
        if (table.compare(QLatin1String(copy), Qt::CaseInsensitive) == 0)
            return withoutReferences(accountdb::tableSchemaDdl(QLatin1String(copy)));
    for (const RenamedCopy &copy : RenamedCopies)
        if (table.compare(QLatin1String(copy.table), Qt::CaseInsensitive) == 0)
            return renamed(withoutReferences(accountdb::tableSchemaDdl(QLatin1String(copy.bookTable))),
                           QLatin1String(copy.bookTable), QLatin1String(copy.table));
    return ownTableDdl(table);
}

Status CreateLocalStore(const QString &file)
{
    // An existing file is refused, not replaced, since it may hold sales that have not been sent
    // up yet.
    if (QFileInfo::exists(file))
        return Status::failure(QStringLiteral("The local database file %1 exists already.").arg(file));
    db::Connection connection(localParams(file, true));
    if (Status st = connection.open(); !st)
        return st;
    // Needs the file to exist, so it follows the open, and it comes before the tables and rows so
    // that these are written to a file already restricted.
    if (Status st = ownerOnly(file); !st)
        return st;
    // Tables, first rows, application id and version go in with one commit. A creation cut short
    // leaves no application id behind, so openChecked does not take the file for a finished store.
    db::Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();
    for (const QString &table : LocalStoreTables())
        if (Status st = connection.executeScript(connection.dialect().translateDdl(LocalTableDdl(table))); !st)
            return Status::failure(QStringLiteral("%1: %2").arg(table, st.error()));
    if (Status st = connection.executeScript(readResource(QStringLiteral(":/pos/schema/LocalStoreRows.sql"))); !st)
        return st;
    if (Status st = connection.executeScript(QStringLiteral("PRAGMA application_id = %1").arg(LocalApplicationId)); !st)
        return st;
    if (Status st = stampVersion(connection); !st)
        return st;
    return tx.commit();
}

Result<std::unique_ptr<db::Connection>> OpenLocalStore(const QString &file)
{
    using Opened = Result<std::unique_ptr<db::Connection>>;
    if (!QFileInfo::exists(file))
        return Opened::failure(QStringLiteral("Can not find the local database file!"));
    if (Status st = checkFile(file, db::SqliteCheck::Quick); !st)
        return Opened::failure(st.error());
    // The pages were checked just above while the caller waited, so an upgrade need not check them
    // again.
    return openChecked(file, true);
}

// Trades certainty for a quicker start: the header is checked before opening, the pages on another
// thread while the caller already uses the connection. Damage found there shows only in the
// returned future, so the caller has to read it.
Result<OpenedLocalStore> OpenLocalStoreCheckingMeanwhile(const QString &file)
{
    using Opened = Result<OpenedLocalStore>;
    if (!QFileInfo::exists(file))
        return Opened::failure(QStringLiteral("Can not find the local database file!"));
    if (Status st = checkFile(file, db::SqliteCheck::Header); !st)
        return Opened::failure(st.error());
    // Passing false makes a due upgrade check the pages itself before it writes.
    auto connection = openChecked(file, false);
    if (!connection)
        return Opened::failure(connection.error());
    // The task copies the file name because it can run on after this function has returned. The
    // future of such a std::async call waits in its destructor, so dropping the opened store early
    // still waits for the check to end.
    return OpenedLocalStore{std::move(*connection),
                            std::async(std::launch::async, [file] { return checkFile(file, db::SqliteCheck::Quick); })};
}

} // namespace tvx::pos
