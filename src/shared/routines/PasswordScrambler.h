#pragma once

#include "platform/db/Result.h"

#include <QString>

#include <unordered_map>

namespace tvx::frame {

// The character substitution that keeps the database password of ConfigServer.ini out of
// plain sight. It hides the password from a glance, nothing more: the file that holds it is
// written readable by its owner only. Scrambling replaces each character of the plain
// alphabet by the character at the same position of the scrambled alphabet; characters
// outside the alphabet stay as they are.
class PasswordScrambler {
public:
    // The default alphabets of this program.
    PasswordScrambler();
    // Other alphabets: the scrambled one must hold the same characters as the plain one,
    // each once, in another order, so that every text comes back unchanged.
    static Result<PasswordScrambler> withAlphabets(const QString &plain, const QString &scrambled);

    QString scramble(const QString &text) const;
    QString unscramble(const QString &text) const;

    static const QString defaultPlainAlphabet;
    static const QString defaultScrambledAlphabet;

private:
    using Map = std::unordered_map<uint, uint>;
    PasswordScrambler(Map forward, Map backward);
    static QString substitute(const QString &text, const Map &map);

    Map m_forward;
    Map m_backward;
};

// With the default alphabets.
QString ScramblePassword(const QString &text);
QString UnscramblePassword(const QString &text);

} // namespace tvx::frame
