/*
 * Empties an account book and sets it up to start again. ClearAccountBook checks the operator,
 * opens the template book when default rows are needed, and runs clear() inside one transaction on
 * the book. A Clearing object does the table work there; it reads the book's table names first,
 * because its later steps skip whatever is not in that list. The registry is another catalog
 * outside the transaction, so a code changed there is set back by hand after a failure. The
 * caller's login context is written only after the commit.
 */
#include "backoffice/frame/routines/books/BookClearing.h"

#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/desk/Organisation.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/RowWriting.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace tvx::frame {

namespace {

// Both bounds are included, which makes twelve passes. A table whose TLevel lies outside them is
// not touched by emptyLevels.
constexpr int HighestLevel = 8;
constexpr int LowestLevel = -3;

// A statement on one table, run only when the book has that table: the schema of a book
// grows with the modules that have been built, and a book lacks the tables of the others.
struct TableStatement {
    // Used only for the lookup in run(); the statement names its table again in its own text, so
    // the two must agree.
    const char *table;
    const char *sql;
};

// Run whenever the basic data stay. The zeros also have to be there before rebuildStock, which
// passes the opening stock to P_UpdateCostPrice line by line.
const TableStatement RunningTotals[] = {
    {"JBClient", "UPDATE JBClient SET AdvanceAmount = 0, NeedRecive = 0, SaleAmount = 0, SplusAmount = 0, SaleCount = 0"},
    {"JBSupplier", "UPDATE JBSupplier SET AdvanceAmount = 0, NeedPay = 0, BuyAmount = 0, SplusAmount = 0, BuyCount = 0"},
    {"JBAccountDetail", "UPDATE JBAccountDetail SET Amount = 0"},
    {"JBBank", "UPDATE JBBank SET NowAmount = 0"},
    {"JBGoods", "UPDATE JBGoods SET CostPrice = 0, LastBuyPrice = 0, LastBuyDate = NULL"},
};

// Run after RunningTotals and overwrites part of it: a client with PreAmount 250 has NeedRecive
// set to 0 first and then to 250. JBGoods has no entry here, since its figures come from
// rebuildStock.
const TableStatement BalancesFromBeginning[] = {
    {"JBSupplier", "UPDATE JBSupplier SET NeedPay = PreAmount"},
    {"JBClient", "UPDATE JBClient SET NeedRecive = PreAmount"},
    {"JBAccountDetail", "UPDATE JBAccountDetail SET Amount = BeginAmount"},
    {"JBBank", "UPDATE JBBank SET NowAmount = BeginAmount"},
};

// The opening-stock rows go from the innermost outwards: colour and size lines, then goods lines,
// then the bill heads they refer to.
const TableStatement NoBeginning[] = {
    {"JBSupplier", "UPDATE JBSupplier SET PreAmount = 0"},
    {"JBClient", "UPDATE JBClient SET PreAmount = 0"},
    {"JBAccountDetail", "UPDATE JBAccountDetail SET BeginAmount = 0"},
    {"JBBank", "UPDATE JBBank SET BeginAmount = 0"},
    {"CKInitStoreDetailCS", "DELETE FROM CKInitStoreDetailCS"},
    {"CKInitStoreDetail", "DELETE FROM CKInitStoreDetail"},
    {"CKInitStore", "DELETE FROM CKInitStore"},
};

// The names keep their trailing blanks, as the shipped rows have them.
const TableStatement DefaultBasicData[] = {
    {"JBAccountDetail", "INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, TypeNo, SysFlag) "
                        "VALUES ('001', '001', 'Cash ', '21120015', 1), ('002', '002', 'Bank Of China ', '21120016', 1)"},
    {"JBExpenseType", "INSERT INTO JBExpenseType (TypeNo, TypeCode, TypeName, ParentNo, AutoCode) "
                      "VALUES ('10001', '001', 'Income ', '0', '10001'), ('10002', '002', 'Payout ', '0', '10002')"},
    {"JBColor", "INSERT INTO JBColor (ColorNo, ColorCode, ColorName, Memo, SystemFlag) "
                "VALUES ('001', '00', 'Non-Color', '', 1)"},
    {"JBCGroup", "INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('001', 'Non-Color Group')"},
    {"JBCGroupDetail", "INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('001', '001')"},
    {"JBSize", "INSERT INTO JBSize (SizeNo, SizeCode, SizeName, Memo, SystemFlag) VALUES ('001', '00', 'Non-Size', '', 1)"},
    {"JBSGroup", "INSERT INTO JBSGroup (SGroupNo, SGroupName) VALUES ('001', 'Non-Size Group')"},
    {"JBSGroupDetail", "INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES ('001', '001')"},
};

// Code tables whose default rows come from the template book.
const char *const DefaultCodeTables[] = {"JBClientLevel", "KHBChanceLevel",   "KHBClientKind", "KHBCreditLevel",
                                         "KHBIndustry",   "KHBInterviewType", "KHBSourece",    "KHBStatus",
                                         "KHContactKind", "KHContactMeans"};

// Runs only when the operators are not kept, and counts on emptyLevels having removed the old
// JBUser rows, as number 001 may be among them.
const char *const DefaultAdministrator =
    "INSERT INTO JBUser (UserNo, UserCode, UserName, Password, StopFlag, SystemFlag) "
    "VALUES ('001', 'system', 'Administrator', '', 0, 1)";

// Numbering restarts in every series; the series themselves stay.
const char *const RestartBillCounters =
    "UPDATE JBBill SET BillDate = NULL, BillLine = NULL, BillCount = NULL, OrderNo = NULL";

// One row for each goods, store and price, from checked bills only. Two lines of 10 and 5 at price
// 3 in one store give a single row of 15; a further line at price 4 gives a row of its own.
const char *const OpeningStock =
    "SELECT d.GoodsNo, h.StoreNo, d.CKPrice, SUM(COALESCE(d.Quantity, 0)) AS Quantity "
    "FROM CKInitStoreDetail d JOIN CKInitStore h ON h.OrderNo = d.OrderNo WHERE h.CheckFlag = 1 "
    "GROUP BY d.GoodsNo, h.StoreNo, d.CKPrice ORDER BY d.GoodsNo, h.StoreNo, d.CKPrice";

// The colour and size lines carry no goods number, so each is joined by order and serial number to
// its goods line. Price is not part of the grouping here: equal sizes bought at different prices
// are summed into one row.
const char *const OpeningStockCS =
    "SELECT d.GoodsNo, h.StoreNo, c.ColorNo, c.SizeNo, SUM(COALESCE(c.Quantity, 0)) AS Quantity "
    "FROM CKInitStoreDetailCS c JOIN CKInitStoreDetail d ON d.OrderNo = c.OrderNo AND d.SerialNo = c.SerialNo "
    "JOIN CKInitStore h ON h.OrderNo = d.OrderNo WHERE h.CheckFlag = 1 "
    "GROUP BY d.GoodsNo, h.StoreNo, c.ColorNo, c.SizeNo ORDER BY d.GoodsNo, h.StoreNo, c.ColorNo, c.SizeNo";

// The steps of one clearing, called by clear() in a fixed order. It keeps references to the
// connection, the options and the progress function, so all three must outlive it.
class Clearing {
public:
    Clearing(db::Connection &book, const ClearingOptions &options, const ProgressStep &progress)
        : m_book(book), m_options(options), m_progress(progress)
    {
    }

    // Has to run before every other step: while the list is empty, has() answers false for each
    // table and the guarded statements would be passed over without an error. The list is read
    // once, as the clearing changes rows and not tables.
    Status readTables()
    {
        const auto names = m_book.tableNames();
        if (!names)
            return Status::failure(names.error());
        m_tables = *names;
        return {};
    }

    // Ignores case, so a table spelt differently in XTTables and in the database is still found.
    bool has(const QString &table) const { return m_tables.contains(table, Qt::CaseInsensitive); }

    // Adds to the position and stops at 100. The twelve levels at 10 percent each would make 120,
    // so the bar is full from the tenth level (-1) on.
    void advance(int percent)
    {
        m_position = std::min(100, m_position + percent);
        // Callers may pass no function, and calling an empty std::function throws.
        if (m_progress)
            m_progress(m_position);
    }

    // A table the book lacks counts as success, so the fixed statement lists serve books with
    // different modules.
    Status run(const TableStatement &statement)
    {
        if (!has(QLatin1String(statement.table)))
            return {};
        return Status::of(m_book.execute(QString::fromLatin1(statement.sql)));
    }

    // Takes the array by reference so that its length is deduced. It stops at the first failure;
    // the statements already run are left to the caller's transaction.
    template <std::size_t N>
    Status runAll(const TableStatement (&statements)[N])
    {
        for (const TableStatement &s : statements)
            if (auto st = run(s); !st)
                return st;
        return {};
    }

    // Walks the levels downwards, the reverse of the order in which CopyAccountBookTables fills a
    // book, so that the tables filled last are emptied first.
    Status emptyLevels()
    {
        for (int level = HighestLevel; level >= LowestLevel; --level) {
            advance(10);
            // NULL counts as 0 in both columns: a table without a TType is not basic data, and one
            // without a SysDefault mark is emptied.
            const auto rows = m_book.query(QStringLiteral("SELECT TableName, COALESCE(TType, 0) AS TType FROM XTTables "
                                                          "WHERE TLevel = :TLevel AND COALESCE(SysDefault, 0) = 0 "
                                                          "ORDER BY TableName"),
                                           {{QStringLiteral("TLevel"), level}});
            if (!rows)
                return Status::failure(rows.error());
            for (int row = 0; row < rows->rowCount(); ++row) {
                const QString table = rows->value(row, QStringLiteral("TableName")).toString().trimmed();
                // XTTables may list tables of modules this book does not have; has() keeps the
                // delete from failing on them.
                if (!kept(table, rows->value(row, QStringLiteral("TType")).toInt()) && has(table)) {
                    if (auto deleted = DeleteTableRows(m_book, table); !deleted)
                        return Status::failure(deleted.error());
                }
            }
        }
        return {};
    }

    // Books the checked opening stock again from its bills, first by goods and store, then by
    // colour and size. It needs the bills still in place, so it belongs to the case where the
    // beginning data are kept. A book without the opening-stock tables has nothing to rebuild,
    // which is a success.
    Status rebuildStock()
    {
        if (!has(QStringLiteral("CKInitStore")) || !has(QStringLiteral("CKInitStoreDetail")))
            return {};
        const auto lines = m_book.query(QString::fromLatin1(OpeningStock));
        if (!lines)
            return Status::failure(lines.error());
        for (int row = 0; row < lines->rowCount(); ++row) {
            const QVariant goods = lines->value(row, QStringLiteral("GoodsNo"));
            const QVariant quantity = lines->value(row, QStringLiteral("Quantity")).toDouble();
            // The price call comes before the stock call of the same row, so the row's quantity
            // has not yet been handed to P_InOutCurrStock when P_UpdateCostPrice runs.
            if (auto r = m_book.callProcedure(QStringLiteral("P_UpdateCostPrice"),
                                              {{QStringLiteral("GoodsNo"), goods},
                                               {QStringLiteral("BuyQty"), quantity},
                                               {QStringLiteral("BuyPrice"), lines->value(row, QStringLiteral("CKPrice")).toDouble()},
                                               {QStringLiteral("InOutFlag"), 0}});
                !r)
                return Status::failure(r.error());
            if (auto r = m_book.callProcedure(QStringLiteral("P_InOutCurrStock"),
                                              {{QStringLiteral("GoodsNo"), goods},
                                               {QStringLiteral("StoreNo"), lines->value(row, QStringLiteral("StoreNo"))},
                                               {QStringLiteral("Quantity"), quantity},
                                               {QStringLiteral("NegInFlag"), 0},
                                               {QStringLiteral("InOutFlag"), 0}});
                !r)
                return Status::failure(r.error());
        }
        // The stock by goods is complete at this point; a book without the colour and size table
        // ends here.
        if (!has(QStringLiteral("CKInitStoreDetailCS")))
            return {};
        const auto sizes = m_book.query(QString::fromLatin1(OpeningStockCS));
        if (!sizes)
            return Status::failure(sizes.error());
        // Colour and size quantities go through a procedure of their own. No price is passed,
        // since the first loop has already given every quantity with its price to
        // P_UpdateCostPrice.
        for (int row = 0; row < sizes->rowCount(); ++row) {
            if (auto r = m_book.callProcedure(
                    QStringLiteral("P_InOutCurrStockCS"),
                    {{QStringLiteral("GoodsNo"), sizes->value(row, QStringLiteral("GoodsNo"))},
                     {QStringLiteral("StoreNo"), sizes->value(row, QStringLiteral("StoreNo"))},
                     {QStringLiteral("ColorNo"), sizes->value(row, QStringLiteral("ColorNo"))},
                     {QStringLiteral("SizeNo"), sizes->value(row, QStringLiteral("SizeNo"))},
                     {QStringLiteral("Quantity"), sizes->value(row, QStringLiteral("Quantity")).toDouble()},
                     {QStringLiteral("NegInFlag"), 0},
                     {QStringLiteral("InOutFlag"), 0}});
                !r)
                return Status::failure(r.error());
        }
        return {};
    }

    // Replaces the rows of each default code table the book has by those of the template book.
    Status copyCodeTables(db::Connection &defaults)
    {
        const auto shipped = defaults.tableNames();
        if (!shipped)
            return Status::failure(shipped.error());
        for (const char *name : DefaultCodeTables) {
            const QString table = QString::fromLatin1(name);
            if (!has(table))
                continue;
            // Deletes again although emptyLevels has run: that step leaves out tables marked
            // SysDefault or not listed in XTTables, and the template's rows would then be added to
            // the old ones.
            if (auto deleted = DeleteTableRows(m_book, table); !deleted)
                return Status::failure(deleted.error());
            // Tested after the delete, so a table the template book lacks ends up empty and does
            // not keep its old rows.
            if (!shipped->contains(table, Qt::CaseInsensitive))
                continue;
            if (auto st = CopyTableRows(defaults, m_book, table, {}, table); !st)
                return st;
        }
        return {};
    }

private:
    bool kept(const QString &table, int tableType) const
    {
        // JBUser depends on SaveOperatorData alone, even when its TType is 1. Kept along with the
        // basic data, its rows could collide with the default administrator that clear() inserts.
        const bool operators = table.compare(QLatin1String("JBUser"), Qt::CaseInsensitive) == 0;
        if (m_options.SaveBasicData && tableType == 1 && !operators)
            return true;
        return m_options.SaveOperatorData
            && (operators || table.compare(QLatin1String("XTOPRight"), Qt::CaseInsensitive) == 0);
    }

    db::Connection &m_book;
    const ClearingOptions &m_options;
    const ProgressStep &m_progress;
    QStringList m_tables;
    // Percent reported so far, raised only by advance().
    int m_position = 0;
};

// Opens the template book as a second SQLite connection that the caller owns, whatever kind of
// server the book itself is on.
Result<std::unique_ptr<db::Connection>> openDefaults(const QString &file)
{
    using R = Result<std::unique_ptr<db::Connection>>;
    // Checked beforehand so that the message can name the file.
    if (!QFileInfo(file).isFile())
        return R::failure(QStringLiteral("The file %1 of the default rows does not exist.").arg(file));
    db::ConnectionParams params;
    params.kind = db::ServerKind::Sqlite;
    params.sqliteFile = file;
    // The template is only read from; it must stay unchanged for the next clearing.
    params.readOnly = true;
    auto connection = std::make_unique<db::Connection>(params);
    if (auto st = connection->open(); !st)
        return R::failure(st.error());
    return R(std::move(connection));
}

// Lists what was kept: with basic and operator data the text is "Account-book clearing (Save basic
// data, Save operator data)", and with nothing kept it has no brackets.
QString logText(const ClearingOptions &options)
{
    QStringList kept;
    if (options.SaveBasicData)
        kept << QStringLiteral("Save basic data");
    if (options.SaveBeginningData)
        kept << QStringLiteral("Save beginning data");
    if (options.SaveOperatorData)
        kept << QStringLiteral("Save operator data");
    const QString text = QStringLiteral("Account-book clearing");
    return kept.isEmpty() ? text : text + QStringLiteral(" (") + kept.join(QStringLiteral(", ")) + u')';
}

// The clearing itself, inside the caller's transaction. `organisation` is the login context
// the organisation record is set up again in.
Status clear(Clearing &c, db::Connection &book, db::Connection &registry, const ClearingOptions &options,
             db::Connection *defaults, LoginContext &organisation)
{
    if (auto st = c.readTables(); !st)
        return st;
    // Emptying comes before all inserts, since the default rows have fixed numbers such as 001
    // that the old rows may hold as well.
    if (auto st = c.emptyLevels(); !st)
        return st;
    c.advance(10);
    // Executed without the has() test, so a book that has no JBBill fails the clearing here.
    if (auto st = Status::of(book.execute(QString::fromLatin1(RestartBillCounters))); !st)
        return st;
    if (options.SaveBasicData) {
        // Zeroes the totals first; the opening balances and the rebuilt stock are then set on top
        // of them.
        if (auto st = c.runAll(RunningTotals); !st)
            return st;
        if (options.SaveBeginningData) {
            if (auto st = c.runAll(BalancesFromBeginning); !st)
                return st;
            if (auto st = c.rebuildStock(); !st)
                return st;
        } else if (auto st = c.runAll(NoBeginning); !st) {
            return st;
        }
    } else {
        if (auto st = c.runAll(DefaultBasicData); !st)
            return st;
        // The pointer is set here, because ClearAccountBook opens the template book under the same
        // condition that leads to this branch.
        if (auto st = c.copyCodeTables(*defaults); !st)
            return st;
        // The emptied organisation record comes back with the default code, which the book's
        // registry row takes over.
        organisation.OrgDptNo.clear();
        if (auto st = LoadOrganisation(book, registry, organisation); !st)
            return st;
    }
    // Independent of the basic data: the administrator is inserted after either branch above.
    if (!options.SaveOperatorData) {
        if (auto st = Status::of(book.execute(QString::fromLatin1(DefaultAdministrator))); !st)
            return st;
    }
    return {};
}

} // namespace

Result<Logged> ClearAccountBook(db::Connection &book, db::Connection &registry, LoginContext &login,
                                const ClearingOptions &options, const QString &defaultsFile,
                                const ProgressStep &progress)
{
    using R = Result<Logged>;
    // A failed check and a negative answer are told apart: the first reports the database's error,
    // the second the refusal text.
    const auto admin = IsSystemAdmin(book, login.CurrentUserCode);
    if (!admin)
        return R::failure(admin.error());
    if (!*admin)
        return R::failure(QString::fromLatin1(OnlySystemAdminClearsText));
    ClearingOptions effective = options;
    // Beginning data without basic data are dropped here, so clear() and the log text both see the
    // corrected choice.
    effective.SaveBeginningData = options.SaveBasicData && options.SaveBeginningData;
    std::unique_ptr<db::Connection> defaults;
    // Opened before the transaction starts, so a missing or unreadable template ends the call
    // before a single row is deleted. With the basic data kept the pointer stays null and clear()
    // does not use it.
    if (!effective.SaveBasicData) {
        auto opened = openDefaults(defaultsFile);
        if (!opened)
            return R::failure(opened.error());
        defaults = std::move(*opened);
    }

    Clearing clearing(book, effective, progress);
    // A working copy for LoadOrganisation to change, so that a failed clearing leaves the
    // program's own login context as it was.
    LoginContext organisation = login;
    Status st;
    {
        // The block ends the transaction before the failure path below writes to the registry.
        db::Transaction tx(book);
        st = tx.started() ? clear(clearing, book, registry, effective, defaults.get(), organisation) : tx.beginStatus();
        // A failed commit replaces the success in st and is then handled like any other failure.
        if (st)
            st = tx.commit();
    }
    // Reported on failure as well, so the bar does not stop halfway.
    if (progress)
        progress(100);
    if (!st) {
        // The registry is another catalog: the code it took over goes back with the book.
        if (organisation.OrgDptNo != login.OrgDptNo) {
            if (Status back = SetAccountOrgDptNo(registry, login.CurrentAccountNo, login.OrgDptNo); !back)
                return R::failure(st.error() + QLatin1Char('\n') + back.error());
        }
        return R::failure(st.error());
    }
    // Only these three fields are taken over, and only after the commit.
    login.OrgDptNo = organisation.OrgDptNo;
    login.BarCodeFirstLen = organisation.BarCodeFirstLen;
    login.BarCodeLastLen = organisation.BarCodeLastLen;
    // Written after the commit, so the entry is not emptied along with the old log, and a failure
    // to write it does not undo the clearing: it travels in the returned Logged.
    return Logged{WriteUserLog(book, login.CurrentUserName, logText(effective))};
}

} // namespace tvx::frame
