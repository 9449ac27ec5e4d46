/*
 * Sorts keys into five colour groups and supplies the style sheet that paints them. The group name
 * returned for a key is set on its button as the "skin" property, and the sheet's selectors match
 * that text, so a name changed in one place must change in the other.
 */
#include "keyboard/forms/KeySkins.h"

#include <QSet>

namespace tvx::keyboard {

QString skinOf(const KeyDef &key)
{
    static const QSet<QString> red = {"Back", "pad.Back", "Esc", "pad.Esc", "Del"};
    static const QSet<QString> white = {"Up", "Down", "Left", "Right", "pad.Down"};
    static const QSet<QString> digits = {"`", "-", "=", "pad.-", "pad.."};
    // The lists of ids are tested before the caption and code, so a key named in one keeps that
    // colour whatever its code is.
    if (red.contains(key.id))
        return QStringLiteral("red");
    if (white.contains(key.id))
        return QStringLiteral("white");
    const bool digit = key.caption.size() == 1 && key.caption.at(0).isDigit();
    if (digit || digits.contains(key.id))
        return QStringLiteral("cyan");
    // Code 4 is shared by the letters. Space is matched by id because its code, 23, lies below
    // 186.
    const bool letterLike = key.role == KeyRole::Coded && (key.code == 4 || key.code >= 186 || key.id == "Space");
    return letterLike ? QStringLiteral("blue") : QStringLiteral("green");
}

QString keyboardStyleSheet()
{
    // The latched rule sets only the text colour and the enlarged rule only the font, so a key
    // keeps its skin's background under both.
    return QStringLiteral(
        "QPushButton { border: 1px solid #555; border-radius: 4px; font-size: 12pt; color: black; }"
        "QPushButton:pressed { background: #ffd75e; }"
        "QPushButton[skin=\"green\"] { background: #9ed89a; }"
        "QPushButton[skin=\"red\"] { background: #f0a0a0; }"
        "QPushButton[skin=\"white\"] { background: #f7f7f7; }"
        "QPushButton[skin=\"cyan\"] { background: #a6e3f0; }"
        "QPushButton[skin=\"blue\"] { background: #a9c4f5; }"
        "QPushButton[latched=\"true\"] { color: blue; }"
        "QPushButton[enlarged=\"true\"] { font-size: 15pt; font-weight: bold; }"
        "QLabel { background: #6b7b8c; color: white; font-size: 11pt; }");
}

} // namespace tvx::keyboard
