#pragma once

#include "platform/db/Result.h"

#include <QLocale>
#include <QString>

namespace tvx::pos {

// What a key pad asks for. The numbers are the ones the callers of the pad pass.
enum class InputKind { Integer = 1, Text = 2, Number = 3 };

// The key that removes the last character in place of typing.
inline constexpr QLatin1StringView DeleteKey{"Del"};

// The text a pad shows when it opens: "0" for the number kinds, so that a cashier who only
// presses OK hands back zero.
QString StartingText(InputKind kind);

// Only a text needs the letter keys; the number kinds hide them.
bool ShowsLetters(InputKind kind);

// The text a key types: letter keys in upper case while Caps Lock is on, else in lower case;
// digits, "." and the amount shortcuts ("20", "100") type their caption either way.
QString KeyText(const QString &caption, bool upperCase);

// The text after a key: DeleteKey removes the last character (nothing when empty), any other
// key is appended whatever part of the text is selected. So a number typed after opening
// begins with the starting "0" ("05" reads as 5).
QString AfterKey(const QString &text, const QString &key);

// Whether `text` is a value of `kind`: not empty; an integer that fits 32 bits; a number in
// the locale's notation (its decimal separator, no group separators). The failure is the
// message the cashier sees.
Status CheckInput(InputKind kind, const QString &text, const QLocale &locale = QLocale());

} // namespace tvx::pos
