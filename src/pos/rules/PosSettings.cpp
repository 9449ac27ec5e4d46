/*
 * Translates between the ini file and the settings structures. Reads load the whole document, take
 * values through OptionReader and return them with notices about values that had to be replaced by
 * a fallback; only an unreadable file fails the read. Writes all pass through writeKeys, which
 * loads the current document, changes the named keys and saves it, so other keys keep their
 * values. The shift functions share the [SysSet] keys, with OverFlag telling whether a shift is
 * open, and FormatOnDate and ParseOnDate must stay able to read each other's text.
 */
#include "pos/rules/PosSettings.h"

#include "shared/routines/IniFile.h"
#include "shared/routines/PasswordScrambler.h"

#include <QList>
#include <QLocale>

#include <initializer_list>
#include <utility>

namespace tvx::pos {

namespace {

const QString ConnectSet = QStringLiteral("ConnectSet");
const QString SysSet = QStringLiteral("SysSet");
const QString Options = QStringLiteral("Options");
// Written by FormatOnDate and tried first by ParseOnDate, so a stored time comes back to the whole
// second.
const QString OnDateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

Result<frame::IniDocument> load(const QString &iniFile)
{
    auto document = frame::LoadIniFile(iniFile);
    if (!document)
        return Result<frame::IniDocument>::failure(
            QStringLiteral("The settings file %1 cannot be read: %2").arg(iniFile, document.error()));
    return document;
}

struct IniKey {
    QString section;
    QString key;
    QString value;
    // When true, a value already in the file wins and this one only fills a blank.
    bool onlyWhenEmpty = false;
};

// Sets the keys and replaces the file in one step; an unreadable file stays as it is.
Status writeKeys(const QString &iniFile, const QList<IniKey> &keys)
{
    auto document = load(iniFile);
    if (!document)
        return Status::failure(document.error());
    // The changes are made in memory. If the third of four keys is invalid, the function returns
    // before saving and the file has none of them.
    for (const IniKey &k : keys) {
        if (!frame::IniDocument::isValidEntry(k.section, k.key, k.value))
            return Status::failure(QStringLiteral("The value of [%1] %2 cannot be written to %3.").arg(k.section, k.key, iniFile));
        // A value of spaces alone counts as empty.
        if (!k.onlyWhenEmpty || document->value(k.section, k.key).trimmed().isEmpty())
            document->setValue(k.section, k.key, k.value);
    }
    return frame::SaveIniFile(iniFile, *document, frame::IniFileAccess::OwnerOnly);
}

Status write(const QString &iniFile, const QString &section, std::initializer_list<std::pair<QString, QString>> keys)
{
    QList<IniKey> all;
    for (const auto &[key, value] : keys)
        all.append({section, key, value});
    return writeKeys(iniFile, all);
}

// A number in the terminal's own format or in the plain one.
std::optional<double> number(const QString &text)
{
    bool ok = false;
    // The system's reading comes first, so a text both formats accept takes the system's meaning.
    // With a decimal comma, "2,5" gives 2.5 here; where the system uses a point, "2.5" does.
    double value = QLocale::system().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Reads trimmed values and records a notice for each one it cannot use. It holds references only,
// so the document and the notice list must outlive it; the const methods can still add notices
// because the list belongs to the caller.
class OptionReader {
public:
    OptionReader(const frame::IniDocument &document, QStringList &notices) : m_document(document), m_notices(notices) {}

    QString text(const QString &section, const QString &key) const { return m_document.value(section, key).trimmed(); }

    double numberOr(const QString &section, const QString &key, double fallback) const
    {
        const QString value = text(section, key);
        // An empty value takes the fallback silently; only text that is present but unreadable
        // gives a notice.
        if (value.isEmpty())
            return fallback;
        if (auto n = number(value))
            return *n;
        refuse(section, key, value, QLocale::c().toString(fallback));
        return fallback;
    }

    int integerOr(const QString &section, const QString &key, int fallback) const
    {
        const QString value = text(section, key);
        if (value.isEmpty())
            return fallback;
        bool ok = false;
        // Whole numbers only: "2.0" is refused and the fallback is used.
        const int n = value.toInt(&ok);
        if (ok)
            return n;
        refuse(section, key, value, QString::number(fallback));
        return fallback;
    }

    // The fallback is passed as text, so a caller can also describe one that is not a number, as
    // ReadShiftSettings does for the date.
    void refuse(const QString &section, const QString &key, const QString &value, const QString &fallback) const
    {
        m_notices << QStringLiteral("The value \"%1\" of [%2] %3 in QTSet.ini cannot be read; %4 is used.")
                         .arg(value, section, key, fallback);
    }

private:
    const frame::IniDocument &m_document;
    QStringList &m_notices;
};

} // namespace

Result<ConnectSettings> ReadConnectSettings(const QString &iniFile)
{
    auto document = load(iniFile);
    if (!document)
        return Result<ConnectSettings>::failure(document.error());
    ConnectSettings s;
    // These values are taken untrimmed, unlike those read through OptionReader. The password is
    // scrambled only in the file; ConnectSettings carries it in plain form, and
    // WriteConnectSettings scrambles it again.
    s.serverName = document->value(ConnectSet, QStringLiteral("ServerName"));
    s.user = document->value(ConnectSet, QStringLiteral("DBAName"));
    s.password = frame::UnscramblePassword(document->value(ConnectSet, QStringLiteral("DBAPSW")));
    return s;
}

Status WriteConnectSettings(const QString &iniFile, const ConnectSettings &settings)
{
    return write(iniFile, ConnectSet,
                 {{QStringLiteral("ServerName"), settings.serverName},
                  {QStringLiteral("DBAName"), settings.user},
                  {QStringLiteral("DBAPSW"), frame::ScramblePassword(settings.password)}});
}

Result<ReadSettings<ShiftSettings>> ReadShiftSettings(const QString &iniFile)
{
    auto document = load(iniFile);
    if (!document)
        return Result<ReadSettings<ShiftSettings>>::failure(document.error());
    ReadSettings<ShiftSettings> read;
    const OptionReader in(*document, read.notices);
    ShiftSettings &s = read.values;
    s.shopNo = in.text(SysSet, QStringLiteral("ShopNo"));
    s.storeNo = in.text(SysSet, QStringLiteral("StoreNo"));
    s.onOverOrderNo = in.text(SysSet, QStringLiteral("OnOverOrderNo"));
    // Only 0 means an open shift. An empty or unreadable flag falls back to 1, so the shift counts
    // as closed.
    s.shiftOpen = in.integerOr(SysSet, QStringLiteral("OverFlag"), 1) == 0;
    s.onOperatorNo = in.text(SysSet, QStringLiteral("OnOperatorNo"));
    const QString onDate = in.text(SysSet, QStringLiteral("OnDate"));
    // An empty date gives no notice. An unreadable one leaves onDate without a value, and the
    // notice names what is used instead.
    if (!onDate.isEmpty()) {
        s.onDate = ParseOnDate(onDate);
        if (!s.onDate)
            in.refuse(SysSet, QStringLiteral("OnDate"), onDate, QStringLiteral("the server time"));
    }
    return read;
}

Result<ReadSettings<PosOptions>> ReadPosOptions(const QString &iniFile)
{
    auto document = load(iniFile);
    if (!document)
        return Result<ReadSettings<PosOptions>>::failure(document.error());
    ReadSettings<PosOptions> read;
    const OptionReader in(*document, read.notices);
    PosOptions &o = read.values;
    // The defaults are the initial values of PosOptions itself, passed as fallbacks, so they are
    // kept in one place.
    o.amountPoint = in.integerOr(Options, QStringLiteral("AmountPoint"), o.amountPoint);
    o.perJFAmount = in.numberOr(Options, QStringLiteral("PerJFAmount"), o.perJFAmount);
    // A point for nothing would divide by zero: 0 counts as missing.
    if (o.perJFAmount == 0)
        o.perJFAmount = 1;
    // The key says "not", so "0" is what allows the discount. The comparison is with the exact
    // text: an empty value or "00" leaves it disallowed, without a notice.
    o.spDiscountAllowed = in.text(Options, QStringLiteral("SPNotDiscount")) == u'0';
    o.vipDiscountAllowed = in.text(Options, QStringLiteral("VIPNotDiscount")) == u'0';
    o.backDays = in.integerOr(Options, QStringLiteral("BackDays"), o.backDays);
    o.useVoucher = in.text(Options, QStringLiteral("Voucher")) == u'1';
    return read;
}

// The four keys are saved together, so an open flag never stands beside the number, time or
// operator of the previous shift.
Status WriteShiftTakeOver(const QString &iniFile, const QString &orderNo, const QDateTime &onDate,
                          const QString &operatorNo)
{
    return write(iniFile, SysSet,
                 {{QStringLiteral("OnOverOrderNo"), orderNo},
                  {QStringLiteral("OverFlag"), QStringLiteral("0")},
                  {QStringLiteral("OnDate"), FormatOnDate(onDate)},
                  {QStringLiteral("OnOperatorNo"), operatorNo}});
}

// Only the flag changes; the order number, time and operator of the closed shift stay readable.
Status WriteShiftHandOver(const QString &iniFile)
{
    return write(iniFile, SysSet, {{QStringLiteral("OverFlag"), QStringLiteral("1")}});
}

Status WriteShopBinding(const QString &iniFile, const QString &shopNo, const QString &storeNo)
{
    return write(iniFile, SysSet, {{QStringLiteral("ShopNo"), shopNo}, {QStringLiteral("StoreNo"), storeNo}});
}

// Despite its name it writes to [Options]. The unconditional keys come last, so a key given in
// both lists ends with its value from the second.
Status WriteSysSetOptions(const QString &iniFile, const QList<std::pair<QString, QString>> &fillWhenEmpty,
                          const QList<std::pair<QString, QString>> &always)
{
    QList<IniKey> keys;
    for (const auto &[key, value] : fillWhenEmpty)
        keys.append({Options, key, value, true});
    for (const auto &[key, value] : always)
        keys.append({Options, key, value});
    return writeKeys(iniFile, keys);
}

// Clears the server, password, shop binding and shift in one save. The user name in DBAName and
// the [Options] keys are left alone, and OverFlag becomes 1 so that the next read finds no open
// shift.
Status WriteClearedTerminal(const QString &iniFile)
{
    const QString empty;
    const QString no = QStringLiteral("N");
    return writeKeys(iniFile, {{ConnectSet, QStringLiteral("ServerName"), empty},
                               {ConnectSet, QStringLiteral("DBAPSW"), empty},
                               {SysSet, QStringLiteral("ShopNo"), empty},
                               {SysSet, QStringLiteral("StoreNo"), empty},
                               {SysSet, QStringLiteral("OnOverOrderNo"), empty},
                               {SysSet, QStringLiteral("OnDate"), empty},
                               {SysSet, QStringLiteral("OnOperatorNo"), empty},
                               {SysSet, QStringLiteral("OverFlag"), QStringLiteral("1")},
                               {SysSet, QStringLiteral("OnverBoxAmount"), QStringLiteral("0")},
                               {QStringLiteral("HardWareSet"), QStringLiteral("HavePrinter"), no},
                               {QStringLiteral("HardWareSet"), QStringLiteral("HaveScreen"), no},
                               {QStringLiteral("HardWareSet"), QStringLiteral("HaveCashBox"), no}});
}

QString FormatOnDate(const QDateTime &onDate) { return onDate.toString(OnDateFormat); }

// Tries fixed formats first, then the system's own short and long forms, and last a bare ISO date,
// which becomes the start of that day. The order matters: the fixed forms mean the same on every
// machine, the system's do not. Returns no value when nothing matches, including for empty text.
std::optional<QDateTime> ParseOnDate(const QString &text)
{
    const QString t = text.trimmed();
    // The last two formats take months, days and hours of one digit; the one without seconds gives
    // a time at second 0.
    for (const QString &format : {OnDateFormat, QStringLiteral("yyyy-MM-ddThh:mm:ss"), QStringLiteral("yyyy/MM/dd hh:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd hh:mm"), QStringLiteral("yyyy/M/d h:mm:ss"),
                                  QStringLiteral("yyyy-M-d h:mm:ss")}) {
        const QDateTime parsed = QDateTime::fromString(t, format);
        if (parsed.isValid())
            return parsed;
    }
    const QLocale system = QLocale::system();
    for (const QLocale::FormatType kind : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDateTime parsed = system.toDateTime(t, kind);
        if (parsed.isValid())
            return parsed;
    }
    const QDate day = QDate::fromString(t, Qt::ISODate);
    if (day.isValid())
        return day.startOfDay();
    return std::nullopt;
}

} // namespace tvx::pos
