/*
 * Turns the listing printed by a separate reader process into sheets, or into the failure message
 * it calls for. readCellListing checks the header, then loops over the records: it takes the kind
 * word, and the kind decides which reads follow. All of them go through one ListingCursor, which
 * drops what it has read, so fields must be read in the order they are written. Cells go into the
 * sheet added last, so a sheet record has to come before them. Sheets gathered before a failure
 * are discarded.
 */
#include "platform/excel/CellListing.h"

#include "platform/excel/CellListingFormat.h"
#include "platform/excel/ReaderMessages.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <QUtf8StringView>

#include <charconv>
#include <optional>

namespace tvx::excel {

namespace {

using Sheets = Result<QList<Sheet>>;

// Reads the listing from the front; every read fails once the listing is not as it should be.
class ListingCursor {
public:
    explicit ListingCursor(QByteArrayView listing) : m_rest(listing) {}

    bool atEnd() const { return m_rest.isEmpty(); }

    // The bytes up to the next blank or line break, and that separator.
    std::optional<QByteArrayView> word(char &separator)
    {
        // An empty word, as two blanks in a row would give, fails, and so does one that runs to
        // the end without a separator; a listing cut off inside a word is therefore refused.
        qsizetype i = 0;
        while (i < m_rest.size() && m_rest[i] != ' ' && m_rest[i] != '\n')
            ++i;
        if (i == 0 || i == m_rest.size())
            return std::nullopt;
        const QByteArrayView word = m_rest.first(i);
        separator = m_rest[i];
        m_rest = m_rest.sliced(i + 1);
        return word;
    }

    // A word that the separator `expected` ends.
    std::optional<QByteArrayView> word(char expected, char &separator)
    {
        // A wrong separator has already been consumed with its word, so the cursor cannot try
        // another reading; the callers give up on the listing.
        auto w = word(separator);
        return w && separator == expected ? w : std::nullopt;
    }

    // A decimal number from 0 to `max`. from_chars takes no sign for an unsigned type, so "-1"
    // fails; "12x" fails because the parse stops before the end of the word.
    std::optional<unsigned> number(char expected, unsigned max)
    {
        char separator = 0;
        const auto w = word(expected, separator);
        unsigned value = 0;
        if (!w || w->size() > 10)
            return std::nullopt;
        const auto [end, ec] = std::from_chars(w->data(), w->data() + w->size(), value);
        if (ec != std::errc() || end != w->data() + w->size() || value > max)
            return std::nullopt;
        return value;
    }

    // "<length>:<bytes>" and the line break after it, as valid UTF-8.
    std::optional<QString> text()
    {
        // The length is read first because the text itself may hold colons and line breaks. At
        // most ten digits are allowed, which keeps the sum below from overflowing.
        const qsizetype colon = m_rest.indexOf(':');
        quint64 length = 0;
        if (colon <= 0 || colon > 10)
            return std::nullopt;
        const auto [end, ec] = std::from_chars(m_rest.data(), m_rest.data() + colon, length);
        // The colon and the final line break are the 2: "4:A100" has its colon at 1 and needs 4 +
        // 1 + 2 = 7 bytes. This must be tested before the slicing and indexing below, which
        // require positions inside the view.
        if (ec != std::errc() || end != m_rest.data() + colon || length + colon + 2 > quint64(m_rest.size()))
            return std::nullopt;
        const qsizetype size = qsizetype(length);
        const QByteArrayView bytes = m_rest.sliced(colon + 1, size);
        // Checked here because fromUtf8 would silently put replacement characters in place of bad
        // bytes.
        if (m_rest[colon + 1 + size] != '\n' || !QUtf8StringView(bytes).isValidUtf8())
            return std::nullopt;
        m_rest = m_rest.sliced(colon + 2 + size);
        return QString::fromUtf8(bytes);
    }

    // A %.17g number and the line break after it.
    std::optional<double> real()
    {
        char separator = 0;
        const auto w = word('\n', separator);
        // The longest finite %.17g output has 24 characters, such as -1.2345678901234567e-308.
        if (!w || w->size() > 32)
            return std::nullopt;
        double value = 0;
        const auto [end, ec] = std::from_chars(w->data(), w->data() + w->size(), value);
        if (ec != std::errc() || end != w->data() + w->size())
            return std::nullopt;
        return value;
    }

private:
    // The part not yet read. It is a view, so the listing's bytes must outlive the cursor.
    QByteArrayView m_rest;
};

// A date cell as the worksheet library writes it; an invalid QVariant for a date beyond
// what QDate holds.
QVariant dateValue(QByteArrayView kind, const QString &text)
{
    if (kind == listing::Date)
        return QDate::fromString(text, u"yyyy-MM-dd");
    if (kind == listing::DateTime)
        return QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss");
    return QTime::fromString(text, u"HH:mm:ss");
}

// Null for an unknown reason, which makes the whole listing unreadable. Reasons with a message of
// their own are handled by failureMessage before this is called.
std::optional<QString> reasonText(QByteArrayView reason, unsigned code)
{
    using namespace listing;
    if (reason == BrokenHeader)
        return QStringLiteral("the container header is broken");
    if (reason == EndsEarly)
        return QStringLiteral("the file ends too early");
    if (reason == BrokenChains)
        return QStringLiteral("the container's sector chains are broken");
    if (reason == BrokenRecords)
        return QStringLiteral("the workbook records are broken");
    if (reason == BadCharacters)
        return QStringLiteral("a text is not in the workbook's code page");
    if (reason == TooLarge)
        return QStringLiteral("it is too large to be read");
    if (reason == LibraryError)
        return QStringLiteral("error %1 of the worksheet library").arg(code);
    return std::nullopt;
}

// A compound file that holds no workbook stream is either another kind of document or an
// encrypted .xlsx, which is stored as a compound file with an "EncryptedPackage" stream.
bool holdsEncryptedPackage(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString name = QStringLiteral("EncryptedPackage");
    // Compound files keep stream names in UTF-16, so the 16 characters are searched for as 32
    // bytes. The directory is not followed: a match anywhere in the file counts.
    const QByteArray utf16(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    return file.readAll().contains(utf16);
}

// The message of a "fail" record.
std::optional<QString> failureMessage(ListingCursor &cursor, const QString &fileName)
{
    char separator = 0;
    const auto reason = cursor.word(' ', separator);
    const auto code = cursor.number('\n', 1000);
    // A "fail" record must be the last one; bytes after it make the listing unreadable.
    if (!reason || !code || !cursor.atEnd())
        return std::nullopt;
    if (*reason == listing::CannotOpen)
        return cannotReadMessage(fileName, QStringLiteral("the file cannot be opened"));
    if (*reason == listing::NotWorkbook)
        return holdsEncryptedPackage(fileName) ? passwordMessage(fileName) : notWorkbookMessage(fileName);
    if (*reason == listing::Password)
        return passwordMessage(fileName);
    if (const auto text = reasonText(*reason, *code))
        return damagedMessage(fileName, *text);
    return std::nullopt;
}

} // namespace

Sheets readCellListing(const QByteArray &listing, const QString &fileName)
{
    const Sheets unreadable =
        Sheets::failure(cannotReadMessage(fileName, QStringLiteral("the worksheet reader gave no readable answer")));
    // The line break belongs to the comparison: without it, "tovex-cells 12" would pass as version
    // 1.
    const QByteArray header = QByteArray(listing::Header) + '\n';
    if (!listing.startsWith(header))
        return unreadable;
    ListingCursor cursor(QByteArrayView(listing).sliced(header.size()));
    QList<Sheet> sheets;
    while (true) {
        char separator = 0;
        const auto kind = cursor.word(separator);
        if (!kind)
            return unreadable;
        // Tested before the blank is required, since "end" is the one kind with no fields. Without
        // any sheet record the result is an empty list, not a failure.
        if (*kind == listing::End)
            return separator == '\n' && cursor.atEnd() ? Sheets(sheets) : unreadable;
        if (separator != ' ')
            return unreadable;
        if (*kind == listing::Fail) {
            const auto message = failureMessage(cursor, fileName);
            return message ? Sheets::failure(*message) : unreadable;
        }
        if (*kind == listing::Sheet) {
            const auto name = cursor.text();
            if (!name)
                return unreadable;
            sheets.append(Sheet(*name));
            continue;
        }
        const auto row = cursor.number(' ', listing::MaxRow);
        const auto column = row ? cursor.number(' ', listing::MaxColumn) : std::nullopt;
        // A bad row leaves the column null too, so one test covers both. The limits themselves are
        // accepted: row 1048576 passes, 1048577 does not.
        if (!column || sheets.isEmpty())
            return unreadable;
        QVariant value;
        if (*kind == listing::Number) {
            const auto n = cursor.real();
            if (!n)
                return unreadable;
            value = *n;
        } else if (*kind == listing::Text || *kind == listing::Date || *kind == listing::DateTime
                   || *kind == listing::Time) {
            const auto text = cursor.text();
            if (!text)
                return unreadable;
            value = *kind == listing::Text ? QVariant(*text) : dateValue(*kind, *text);
            if (!value.isValid())
                return Sheets::failure(damagedMessage(fileName, QStringLiteral("a date cell is out of range")));
        } else {
            // The fields of an unknown kind cannot be skipped, as nothing tells where its record
            // ends.
            return unreadable;
        }
        sheets.last().setCell(int(*row), int(*column), value);
    }
}

} // namespace tvx::excel
