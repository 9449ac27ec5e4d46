/*
 * Replaces characters through a pair of lookup maps, one for each direction, built together from
 * two alphabets. withAlphabets() checks the alphabets before any map is filled, which makes the
 * backward map the exact inverse of the forward one. The free functions share one scrambler with
 * the default alphabets.
 */
#include "shared/routines/PasswordScrambler.h"

#include <QList>

#include <set>
#include <utility>

namespace tvx::frame {

const QString PasswordScrambler::defaultPlainAlphabet =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#");
const QString PasswordScrambler::defaultScrambledAlphabet =
    QStringLiteral("djnica9Eov72S!KwMAJ@se8CHIO#zmTUV1fL0y3bZ4tWD5YpxNXRQrFBgPl6qhGuk");

// The result is dereferenced unchecked, so the two default alphabets must keep passing the test in
// withAlphabets() when either is edited.
PasswordScrambler::PasswordScrambler()
    : PasswordScrambler(*withAlphabets(defaultPlainAlphabet, defaultScrambledAlphabet))
{
}

PasswordScrambler::PasswordScrambler(Map forward, Map backward)
    : m_forward(std::move(forward)), m_backward(std::move(backward))
{
}

Result<PasswordScrambler> PasswordScrambler::withAlphabets(const QString &plain, const QString &scrambled)
{
    const QList<uint> from = plain.toUcs4();
    const QList<uint> to = scrambled.toUcs4();
    const std::set<uint> fromSet(from.begin(), from.end());
    const std::set<uint> toSet(to.begin(), to.end());
    // Plain "aab" is refused because its set has 2 members for 3 characters. With equal lengths
    // and equal sets, the scrambled alphabet cannot hold a repeat either.
    if (from.isEmpty() || from.size() != to.size() || fromSet.size() != static_cast<size_t>(from.size()) ||
        fromSet != toSet)
        return Result<PasswordScrambler>::failure(
            QStringLiteral("The password alphabets must hold the same characters, each once."));
    Map forward;
    Map backward;
    for (qsizetype i = 0; i < from.size(); ++i) {
        forward[from[i]] = to[i];
        backward[to[i]] = from[i];
    }
    return PasswordScrambler(std::move(forward), std::move(backward));
}

QString PasswordScrambler::substitute(const QString &text, const Map &map)
{
    QList<uint> characters = text.toUcs4();
    // Each character is looked up once, in its original form: with "abc" and "bca", "ab" becomes
    // "bc", and the new "b" is not replaced again.
    for (uint &c : characters)
        if (const auto found = map.find(c); found != map.end())
            c = found->second;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), characters.size());
}

QString PasswordScrambler::scramble(const QString &text) const { return substitute(text, m_forward); }

QString PasswordScrambler::unscramble(const QString &text) const { return substitute(text, m_backward); }

namespace {
const PasswordScrambler &defaultScrambler()
{
    // Built on first use, so the maps are filled once and not for each password.
    static const PasswordScrambler scrambler;
    return scrambler;
}
} // namespace

QString ScramblePassword(const QString &text) { return defaultScrambler().scramble(text); }

QString UnscramblePassword(const QString &text) { return defaultScrambler().unscramble(text); }

} // namespace tvx::frame
