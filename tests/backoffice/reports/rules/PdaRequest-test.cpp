/*
 * Checks, without a database or a socket, the pieces that handle a handheld's request: bytes are
 * gathered into one line, the line is split into a kind digit and a bill number, the peer is
 * compared with an allow list, and the server's address and port are kept in an ini file. Parsing
 * and line reading are driven by tables of cases, so a new input needs only a new row.
 */
#include "backoffice/reports/rules/pda/PdaAllowList.h"
#include "backoffice/reports/rules/pda/PdaLineReader.h"
#include "backoffice/reports/rules/pda/PdaRequest.h"
#include "backoffice/reports/rules/pda/PdaServerSettings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

using namespace tvx;
using namespace tvx::reports;
using State = PdaLineReader::State;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

struct RequestCase {
    const char *line;
    const char *table;  // empty: refused
    const char *billNo;
};

class PdaRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(PdaRequests, takeTheKindDigitAndTheRestUnchanged)
{
    const RequestCase &c = GetParam();
    const Result<PdaRequest> request = ParsePdaRequest(QString::fromUtf8(c.line));
    // An empty table name marks a line that must be refused. The test returns here because a
    // refused request holds no kind or bill number to compare.
    if (!*c.table) {
        ASSERT_FALSE(request);
        EXPECT_NE(str(request.error()).find("nothing printed"), std::string::npos);
        return;
    }
    ASSERT_TRUE(request) << str(request.error());
    EXPECT_EQ(str(request->kind->table), c.table);
    EXPECT_EQ(str(request->billNo), c.billNo);
}

// Only the first character is interpreted. A lone "2" is accepted with an empty bill number, and
// "3 PD01 " keeps both spaces in " PD01 ". An unknown digit, a letter or an empty line is refused.
INSTANTIATE_TEST_SUITE_P(Lines, PdaRequests,
                         ::testing::Values(RequestCase{"1XS0001", "CKXSCheck", "XS0001"},
                                           RequestCase{"2", "CKMove", ""},
                                           RequestCase{"3 PD01 ", "CKCheck", " PD01 "},
                                           RequestCase{"1O'Brien", "CKXSCheck", "O'Brien"},
                                           RequestCase{"9XS0001", "", ""}, RequestCase{"", "", ""},
                                           RequestCase{"X1", "", ""}));

TEST(PdaBillKinds, designChoicesFindTheirKind)
{
    for (const PdaBillKind &kind : PdaBillKinds()) {
        // Addresses are compared, so both lookups must return the list's own entry and not a copy;
        // two kinds sharing a caption or a digit would fail here.
        EXPECT_EQ(FindPdaDesignChoice(kind.designCaption), &kind);
        EXPECT_EQ(FindPdaBillKind(kind.digit), &kind);
        EXPECT_TRUE(kind.templateFile.startsWith(QStringLiteral("PDAPrint/")));
    }
    EXPECT_EQ(FindPdaDesignChoice(QStringLiteral("Purchase Bill")), nullptr);
}

struct ReaderCase {
    const char *name;
    std::vector<QByteArray> chunks;
    bool closes;  // the peer closes after the chunks
    State state;
    QString line;
};

class PdaLineReading : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(PdaLineReading, endsAtCrLfOrCloseAndRefusesWhatCannotBeARequest)
{
    const ReaderCase &c = GetParam();
    PdaLineReader reader;
    for (const QByteArray &chunk : c.chunks)
        reader.feed(chunk);
    // finish() stands for the peer closing the connection. It completes a line that has no CR LF;
    // without it such a line stays in Reading.
    if (c.closes)
        reader.finish();
    EXPECT_EQ(reader.state(), c.state);
    if (c.state == State::Complete)
        EXPECT_EQ(str(reader.line()), str(c.line));
    if (c.state == State::Refused)
        EXPECT_FALSE(reader.refusal().isEmpty());
}

// Exactly MaxLineBytes bytes. With CR LF after it the line is still accepted, so the ending does
// not count towards the limit; one byte more is refused, whether the line is ended, closed or
// still arriving.
const QByteArray longest(PdaLineReader::MaxLineBytes, 'A');

// The ending is recognised even when CR and LF arrive in different chunks, while a bare LF stays
// part of the text. Bytes are decoded as GBK: D0 A1 BA C5 becomes two characters, and a lone FF is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Chunks, PdaLineReading,
    ::testing::Values(
        ReaderCase{"oneChunk", {"1XS01\r\n"}, false, State::Complete, QStringLiteral("1XS01")},
        ReaderCase{"crLfSplit", {"2MV0", "1\r", "\n"}, false, State::Complete, QStringLiteral("2MV01")},
        ReaderCase{"bytesAfterTheEndIgnored", {"3PD\r\n4junk\r\n"}, false, State::Complete, QStringLiteral("3PD")},
        ReaderCase{"closedWithoutCrLf", {"1XS02"}, true, State::Complete, QStringLiteral("1XS02")},
        ReaderCase{"bareLfKept", {"1XS\n03"}, true, State::Complete, QStringLiteral("1XS\n03")},
        ReaderCase{"gbkNumber", {QByteArray("1\xD0\xA1\xBA\xC5\r\n")}, false, State::Complete, QStringLiteral("1小号")},
        ReaderCase{"notGbk", {QByteArray("1\xFF\r\n")}, false, State::Refused, {}},
        ReaderCase{"stillReading", {"1XS"}, false, State::Reading, {}},
        ReaderCase{"longestLine", {longest + "\r\n"}, false, State::Complete, QString::fromLatin1(longest)},
        ReaderCase{"tooLongWithEnd", {longest + "A\r\n"}, false, State::Refused, {}},
        ReaderCase{"tooLongNeverEnding", {longest, longest}, false, State::Refused, {}},
        ReaderCase{"tooLongClosed", {longest + "A"}, true, State::Refused, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PdaAllowLists, emptyAdmitsAnyPeerElseOnlyTheListed)
{
    EXPECT_TRUE(PdaAllowList(QString()).allows(QStringLiteral("10.1.1.1")));
    const PdaAllowList list(QStringLiteral(" 10.0.0.5, 10.0.0.6;fe80::1 "));
    EXPECT_FALSE(list.isOpen());
    for (const char *peer : {"10.0.0.5", "10.0.0.6", "FE80::1"})
        EXPECT_TRUE(list.allows(QString::fromLatin1(peer))) << peer;
    for (const char *peer : {"10.0.0.7", "10.0.0.50", "127.0.0.1"})
        EXPECT_FALSE(list.allows(QString::fromLatin1(peer))) << peer;
}

TEST(PdaServerSettingsFile, writesAddressBesideOtherKeysAndChecksThePort)
{
    QTemporaryDir home;
    const QString ini = home.filePath(QStringLiteral("ConfigServer.ini"));
    // The file does not exist yet; reading it gives incomplete settings instead of failing.
    EXPECT_FALSE(ReadPdaServerSettings(ini).isComplete());
    ASSERT_TRUE(WritePdaServerAddress(ini, QStringLiteral("127.0.0.1"), QStringLiteral("9100")));
    ASSERT_TRUE(WritePdaServerAddress(ini, QStringLiteral("127.0.0.2"), QStringLiteral("9101")));
    const PdaServerSettings read = ReadPdaServerSettings(ini);
    EXPECT_EQ(str(read.ip), "127.0.0.2");
    EXPECT_EQ(str(read.port), "9101");
    // The line break would put a second IP entry into the file, so the write is refused and the
    // earlier address stays.
    EXPECT_FALSE(WritePdaServerAddress(ini, QStringLiteral("1.2.3.4\nIP=evil"), QStringLiteral("1")));
    EXPECT_EQ(str(ReadPdaServerSettings(ini).ip), "127.0.0.2");

    // A port is accepted from 1 to 65535; empty text, a sign or a trailing letter is refused.
    for (const char *bad : {"", "0", "65536", "80a", "-1"})
        EXPECT_FALSE(PdaPortNumber(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(*PdaPortNumber(QStringLiteral("65535")), 65535);
}

} // namespace
