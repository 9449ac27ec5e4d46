/*
 * The rules of a key pad without its window: what it starts with, how each key changes the text,
 * and whether the result is acceptable for the kind asked. The functions keep no state; the text
 * is passed in and handed back.
 */
#include "pos/rules/keypads/KeyPadInput.h"

namespace tvx::pos {

QString StartingText(InputKind kind)
{
    return kind == InputKind::Text ? QString() : QStringLiteral("0");
}

bool ShowsLetters(InputKind kind)
{
    return kind == InputKind::Text;
}

QString KeyText(const QString &caption, bool upperCase)
{
    return upperCase ? caption.toUpper() : caption.toLower();
}

QString AfterKey(const QString &text, const QString &key)
{
    if (key == DeleteKey)
        return text.left(text.size() - 1);
    return text + key;
}

Status CheckInput(InputKind kind, const QString &text, const QLocale &locale)
{
    if (text.isEmpty())
        return Status::failure(QStringLiteral("Input can not be empty!"));
    bool ok = true;
    if (kind == InputKind::Integer) {
        // 2147483647 passes and 2147483648 is refused, because toInt reports overflow through
        // `ok`.
        text.toInt(&ok);
        if (!ok)
            return Status::failure(QStringLiteral("you did not input integer !"));
    } else if (kind == InputKind::Number) {
        // The caller's locale stays unchanged; on the copy, an English "1,234" is refused while
        // "1234.5" passes.
        QLocale strict = locale;
        strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
        strict.toDouble(text, &ok);
        if (!ok)
            return Status::failure(QStringLiteral("You did not import figure!"));
    }
    return {};
}

} // namespace tvx::pos
