#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace tvx::keyboard {

// Where a key sits: the five rows of the main block, the navigation block right of it (hidden
// by "KEX") or the numeric pad, drawn over the top-left of the main block.
enum class Block { Main, Navigation, Pad };

// Keys with a code go through the one key handler; the others have handlers of their own.
enum class KeyRole { Coded, Caps, FKeyMode, Kex, Num, Min, Ime, Move };

struct KeyDef {
    QString id;      // unique, for the window and its tests
    QString caption; // the plain caption
    int code = 0;    // what the key sends (KeyHandler)
    KeyRole role = KeyRole::Coded;
    Block block = Block::Main;
    QRect rect;      // in window coordinates
};

constexpr QSize FullSize{857, 245};
constexpr QSize NumericSize{291, 197};

// Every key of both layouts, each once.
const QList<KeyDef> &keyLayout();
// The key with that id; the program ends on an unknown id, a fault of the caller.
const KeyDef &keyById(const QString &id);
// The width of the navigation block, which "KEX" takes off the window and gives back.
int navigationWidth();

} // namespace tvx::keyboard
