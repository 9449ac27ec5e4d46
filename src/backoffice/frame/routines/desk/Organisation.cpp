/*
 * Reads, checks and saves the company record of an account book and keeps its organisation code
 * equal in three places: the JBOrgan row, the registry row of the account and the login context.
 * Loading and saving both go through one helper that orders the book transaction around the
 * registry update. The login context is changed last, because until then its OrgDptNo is the
 * previous code that the helper needs for undoing the registry. Failures travel back as a Status,
 * or as a field and message for the editor.
 */
#include "backoffice/frame/routines/desk/Organisation.h"

#include "backoffice/frame/routines/books/AccountRegistry.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"

#include <functional>

namespace tvx::frame {

namespace {

constexpr int OrganCodeLength = 4;
constexpr int HighestOrganCode = 1999;

QString text(const db::DataSet &rows, const char *field) { return rows.text(QLatin1String(field)); }

// The two message makers differ in the caption, "Hint!" here and an empty one below. Both decode
// as UTF-8 because some of the texts are Chinese, which Latin-1 would garble.
Message hint(const char *text) { return {QStringLiteral("Hint!"), QString::fromUtf8(text)}; }

Message notice(const char *text) { return {QString(), QString::fromUtf8(text)}; }

// The book and the registry are separate catalogs, so no transaction holds both. The book's
// rows are written in a transaction that commits only after the registry has taken the
// code, so a refused registry update leaves the book unchanged; should the book's commit
// fail after that, the registry gets its previous code back.
Status writeWithRegistryCode(db::Connection &book, db::Connection &registry, const LoginContext &login,
                             const QString &code, const std::function<Status()> &writeBook)
{
    // The caller's login must still hold the old OrgDptNo here, as the undo step below writes it
    // back to the registry.
    db::Transaction tx(book);
    if (!tx.started())
        return tx.beginStatus();
    // The book is written first, while its changes can still be dropped: a failure here returns
    // before the registry is touched.
    if (auto st = writeBook(); !st)
        return st;
    // From here on the registry holds the new code although the book is not committed yet.
    if (auto st = SetAccountOrgDptNo(registry, login.CurrentAccountNo, code); !st)
        return st;
    if (auto st = tx.commit(); !st) {
        // Both failures are reported, one per line, when the old code cannot be put back, because
        // the registry then keeps a code that the book did not take. If the undo works, only the
        // commit's error is returned.
        if (Status back = SetAccountOrgDptNo(registry, login.CurrentAccountNo, login.OrgDptNo); !back)
            return Status::failure(st.error() + QLatin1Char('\n') + back.error());
        return st;
    }
    return {};
}

Status run(db::Connection &book, const QString &sql, const db::Params &params)
{
    return Status::of(book.execute(sql, params));
}

// Names the values after the placeholders shared by the UPDATE and the INSERT in writeRecord. A
// new column has to be added here and in both statements.
db::Params recordParams(const OrganRecord &r)
{
    return {{QStringLiteral("OrganNO"), r.OrganNO},     {QStringLiteral("OrganCode"), r.OrganCode},
            {QStringLiteral("OrganName"), r.OrganName}, {QStringLiteral("TelePhone"), r.TelePhone},
            {QStringLiteral("Fax"), r.Fax},             {QStringLiteral("LegMan"), r.LegMan},
            {QStringLiteral("Address"), r.Address},     {QStringLiteral("Email"), r.Email},
            {QStringLiteral("Url"), r.Url},             {QStringLiteral("Memo"), r.Memo},
            {QStringLiteral("FirstLen"), r.FirstLen},   {QStringLiteral("LastLen"), r.LastLen}};
}

// Replaces the row stored under storedOrganNo, or inserts a new one when that is empty. It opens
// no transaction of its own; writeWithRegistryCode runs it inside the book's.
Status writeRecord(db::Connection &book, const QString &storedOrganNo, const OrganRecord &record)
{
    db::Params params = recordParams(record);
    if (!storedOrganNo.isEmpty()) {
        // The old key needs its own parameter because OrganNO itself may be edited: renumbering
        // "001" to "002" sets OrganNO to "002" where it is still "001".
        params.set(QStringLiteral("StoredOrganNO"), storedOrganNo);
        const auto updated = book.execute(
            QStringLiteral("UPDATE JBOrgan SET OrganNO = :OrganNO, OrganCode = :OrganCode, OrganName = :OrganName, "
                           "TelePhone = :TelePhone, Fax = :Fax, LegMan = :LegMan, Address = :Address, "
                           "Email = :Email, Url = :Url, Memo = :Memo, FirstLen = :FirstLen, LastLen = :LastLen "
                           "WHERE OrganNO = :StoredOrganNO"),
            params);
        if (!updated)
            return Status::failure(updated.error());
        // An UPDATE that matches no row is no database error, so the count has to be checked.
        // Without this the registry would take a code that no book record carries.
        if (*updated == 1)
            return {};
        return Status::failure(QStringLiteral("The company record has been removed meanwhile."));
    }
    return run(book,
               QStringLiteral("INSERT INTO JBOrgan (OrganNO, OrganCode, OrganName, TelePhone, Fax, LegMan, Address, "
                              "Email, Url, Memo, FirstLen, LastLen) VALUES (:OrganNO, :OrganCode, :OrganName, "
                              ":TelePhone, :Fax, :LegMan, :Address, :Email, :Url, :Memo, :FirstLen, :LastLen)"),
               params);
}

} // namespace

// Keeps three outcomes apart: a failure when the query fails, success holding nullopt for an empty
// table, and success holding the record. Callers have to test the Result first and the optional
// after it.
Result<std::optional<OrganRecord>> ReadOrganRecord(db::Connection &book)
{
    using R = Result<std::optional<OrganRecord>>;
    // Every column, as books of older versions lack the barcode lengths.
    const auto rows = book.query(QStringLiteral("SELECT * FROM JBOrgan ORDER BY OrganNO LIMIT 1"));
    if (!rows)
        return R::failure(rows.error());
    if (rows->isEmpty())
        return R(std::nullopt);
    OrganRecord r;
    r.OrganNO = text(*rows, "OrganNO");
    r.OrganCode = text(*rows, "OrganCode");
    r.OrganName = text(*rows, "OrganName");
    r.TelePhone = text(*rows, "TelePhone");
    r.Fax = text(*rows, "Fax");
    r.LegMan = text(*rows, "LegMan");
    r.Address = text(*rows, "Address");
    r.Email = text(*rows, "Email");
    r.Url = text(*rows, "Url");
    r.Memo = text(*rows, "Memo");
    r.FirstLen = rows->value(QStringLiteral("FirstLen")).toInt();
    r.LastLen = rows->value(QStringLiteral("LastLen")).toInt();
    return R(r);
}

Status LoadOrganisation(db::Connection &book, db::Connection &registry, LoginContext &login)
{
    // Asked before the lengths are used, so that a book without these columns can be told from one
    // whose lengths are 0.
    const auto columns = book.columnNames(QStringLiteral("JBOrgan"));
    if (!columns)
        return Status::failure(columns.error());
    const auto record = ReadOrganRecord(book);
    if (!record)
        return Status::failure(record.error());
    // Without the column the login keeps the lengths it already has. With it, a book that has no
    // record yet resets both to 0.
    if (columns->contains(QStringLiteral("FirstLen"), Qt::CaseInsensitive)) {
        login.BarCodeFirstLen = *record ? (*record)->FirstLen : 0;
        login.BarCodeLastLen = *record ? (*record)->LastLen : 0;
    }
    // A code already in the login ends the work here, so neither the book nor the registry is
    // written. The barcode lengths above are set in either case.
    if (!login.OrgDptNo.isEmpty())
        return {};

    // Three cases follow. A record with a code leaves the book alone and only hands the code to
    // the registry; a record with a blank code gets the default by UPDATE; no record at all gets a
    // default row by INSERT.
    QString code = *record ? (*record)->OrganCode.trimmed() : QString();
    // Does nothing and succeeds, for the case where the book already has its code. The lambdas
    // that may replace it capture locals by reference, so they must run before this function
    // returns.
    std::function<Status()> writeBook = [] { return Status(); };
    if (code.isEmpty()) {
        code = QString::fromLatin1(DefaultOrganCode);
        if (*record) {
            // A record without a code keeps its other data.
            writeBook = [&] {
                return run(book, QStringLiteral("UPDATE JBOrgan SET OrganCode = :OrganCode WHERE OrganNO = :OrganNO"),
                           {{QStringLiteral("OrganCode"), code}, {QStringLiteral("OrganNO"), (*record)->OrganNO}});
            };
        } else {
            writeBook = [&] {
                return run(book,
                           QStringLiteral("INSERT INTO JBOrgan (OrganNO, OrganCode, OrganName) "
                                          "VALUES (:OrganNO, :OrganCode, :OrganName)"),
                           {{QStringLiteral("OrganNO"), QString::fromLatin1(DefaultOrganNo)},
                            {QStringLiteral("OrganCode"), code},
                            {QStringLiteral("OrganName"), QString::fromLatin1(DefaultOrganName)}});
            };
        }
    }
    if (auto st = writeWithRegistryCode(book, registry, login, code, writeBook); !st)
        return st;
    // Set only after both databases have taken the code, so a failed load leaves it empty and a
    // later call tries again.
    login.OrgDptNo = code;
    return {};
}

// Looks for the view first, because querying a view that does not exist would be an error instead
// of "not in use".
Result<bool> IsOrganCodeInUse(db::Connection &book)
{
    const auto view = CatalogObjectExists(book, {}, QStringLiteral("V_CheckUsedFlag"));
    // One return serves two outcomes: the lookup's failure is passed on, and a missing view gives
    // false.
    if (!view || !*view)
        return view;
    // The selected constant is never null, so a null scalar means that the view returned no row.
    const auto row = book.scalar(QStringLiteral("SELECT 1 FROM V_CheckUsedFlag LIMIT 1"));
    if (!row)
        return Result<bool>::failure(row.error());
    return !row->isNull();
}

// Tests the fields in a fixed order and stops at the first problem, so a record with several
// faults reports one at a time. Number and code are judged trimmed, the form in which
// SaveOrganRecord stores them.
std::optional<OrganProblem> CheckOrganRecord(const OrganRecord &record)
{
    if (record.OrganNO.trimmed().isEmpty())
        return OrganProblem{OrganField::OrganNO, hint("The Code of the company can not be empty!")};
    const QString code = record.OrganCode.trimmed();
    if (code.isEmpty())
        return OrganProblem{OrganField::OrganCode, hint("The COrgan ID can not be empty!")};
    if (record.OrganName.trimmed().isEmpty())
        return OrganProblem{OrganField::OrganName, hint("The Name of the company can not be empty!")};
    const Message notFourDigits = notice("机构标志应为4位数！");
    if (code.size() != OrganCodeLength)
        return OrganProblem{OrganField::OrganCode, notFourDigits};
    // Tested on the text, because the number no longer shows the zero: "0123" would convert to
    // 123.
    if (code.startsWith(QLatin1Char('0')))
        return OrganProblem{OrganField::OrganCode, notice("机构标志第一位数不能为0 ！")};
    // The flag tells whether the whole text converted: "12a4" has four characters but fails.
    // "-123" has four characters and does convert, hence the test for a negative value.
    bool whole = false;
    const int value = code.toInt(&whole);
    // Only digits can be typed, but a pasted text can still hold others.
    if (!whole || value < 0)
        return OrganProblem{OrganField::OrganCode, notFourDigits};
    // "1999" still passes; "2000" is the first code refused here.
    if (value > HighestOrganCode)
        return OrganProblem{OrganField::OrganCode, notice("The Organ Id can not be greater than 1999!")};
    return std::nullopt;
}

Status SaveOrganRecord(db::Connection &book, db::Connection &registry, LoginContext &login,
                       const QString &storedOrganNo, const OrganRecord &record)
{
    // Repeats the editor's check, so a caller that skipped it cannot store a refused record. Only
    // the message text survives; the field is dropped.
    if (const auto problem = CheckOrganRecord(record))
        return Status::failure(problem->message.text);
    OrganRecord clean = record;
    clean.OrganNO = record.OrganNO.trimmed();
    clean.OrganCode = record.OrganCode.trimmed();
    // A new record has no earlier code to protect, so the in-use test applies only when one is
    // being replaced.
    if (!storedOrganNo.isEmpty()) {
        const auto stored = ReadOrganRecord(book);
        if (!stored)
            return Status::failure(stored.error());
        const auto used = IsOrganCodeInUse(book);
        if (!used)
            return Status::failure(used.error());
        // Saving other fields stays possible while the code is in use, as only a differing code is
        // refused. Both sides are compared trimmed, so stray blanks in the stored code do not
        // count as a change.
        if (*used && *stored && (*stored)->OrganCode.trimmed() != clean.OrganCode)
            return Status::failure(QStringLiteral("The organisation code is in use and can no longer be changed."));
    }
    const Status written = writeWithRegistryCode(book, registry, login, clean.OrganCode,
                                                 [&] { return writeRecord(book, storedOrganNo, clean); });
    if (!written)
        return written;
    // Must come after the write: the helper reads the old OrgDptNo from login to undo the
    // registry, and a failed save has to leave the session as it was.
    login.OrgDptNo = clean.OrganCode;
    login.BarCodeFirstLen = clean.FirstLen;
    login.BarCodeLastLen = clean.LastLen;
    return {};
}

} // namespace tvx::frame
