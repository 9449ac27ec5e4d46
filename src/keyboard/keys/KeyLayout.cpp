/*
 * Turns three compact tables of key rows into one flat list of keys with window rectangles. The
 * tables hold no positions: addRows() sums them up from the widths to the left and the row number.
 * keyLayout() runs the tables through it on the first call and keeps the list, which keyById()
 * then searches. Main and pad rows start at the same left edge, so their rectangles overlap and
 * the block tells them apart.
 */
#include "keyboard/keys/KeyLayout.h"

#include <QtGlobal>

namespace tvx::keyboard {

namespace {

// A cell written with four values gets the role Coded; the cells with another role carry code 0.
struct Cell {
    const char *id;
    const char *caption;
    int code;
    int width;
    KeyRole role = KeyRole::Coded;
};

// Each main row adds up to 711, the first as 13 * 47 + 100, so from left 1 the block ends at 712,
// just before NavLeft. When one width changes, another key of that row has to make up for it.
constexpr int MainKey = 47, MainRow = 49, MainLeft = 1;
constexpr int NavLeft = 713, NavRow = 35;
constexpr int PadKey = 48, PadRow = 49;

// Code 4: letters; 71..83: navigation keys; 10 and 13..18: latches; 19..23: Enter, Esc, Back,
// Tab, Space; 12: App; the others are the virtual key they send.
const QList<QList<Cell>> mainRows = {
    {{"`", "`", 192, MainKey}, {"1", "1", 49, MainKey}, {"2", "2", 50, MainKey}, {"3", "3", 51, MainKey},
     {"4", "4", 52, MainKey}, {"5", "5", 53, MainKey}, {"6", "6", 54, MainKey}, {"7", "7", 55, MainKey},
     {"8", "8", 56, MainKey}, {"9", "9", 57, MainKey}, {"0", "0", 48, MainKey}, {"-", "-", 189, MainKey},
     {"=", "=", 187, MainKey}, {"Back", "Back", 21, 100}},
    {{"Tab", "Tab", 22, 70}, {"q", "q", 4, MainKey}, {"w", "w", 4, MainKey}, {"e", "e", 4, MainKey},
     {"r", "r", 4, MainKey}, {"t", "t", 4, MainKey}, {"y", "y", 4, MainKey}, {"u", "u", 4, MainKey},
     {"i", "i", 4, MainKey}, {"o", "o", 4, MainKey}, {"p", "p", 4, MainKey}, {"[", "[", 219, MainKey},
     {"]", "]", 221, MainKey}, {"\\", "\\", 220, 77}},
    {{"Caps", "Caps", 0, 82, KeyRole::Caps}, {"a", "a", 4, MainKey}, {"s", "s", 4, MainKey},
     {"d", "d", 4, MainKey}, {"f", "f", 4, MainKey}, {"g", "g", 4, MainKey}, {"h", "h", 4, MainKey},
     {"j", "j", 4, MainKey}, {"k", "k", 4, MainKey}, {"l", "l", 4, MainKey}, {";", ";", 186, MainKey},
     {"'", "'", 222, MainKey}, {"Enter", "Enter", 19, 112}},
    {{"ShiftL", "Shift", 13, 106}, {"z", "z", 4, MainKey}, {"x", "x", 4, MainKey}, {"c", "c", 4, MainKey},
     {"v", "v", 4, MainKey}, {"b", "b", 4, MainKey}, {"n", "n", 4, MainKey}, {"m", "m", 4, MainKey},
     {",", ",", 188, MainKey}, {".", ".", 190, MainKey}, {"/", "/", 191, MainKey}, {"ShiftR", "Shift", 14, 135}},
    {{"CtrlL", "Ctrl", 17, 56}, {"Win", "Win", 10, 56}, {"AltL", "Alt", 15, 56}, {"Space", "", 23, 263},
     {"AltR", "Alt", 16, 56}, {"App", "App", 12, 56}, {"CtrlR", "Ctrl", 18, 56},
     {"KEX", "KEX", 0, 112, KeyRole::Kex}},
};

// Seven rows of 35 are as high as the five main rows of 49: 245 in both cases.
const QList<QList<Cell>> navigationRows = {
    {{"Move", " Move", 0, 95, KeyRole::Move}, {"Min", "Min", 0, 48, KeyRole::Min}},
    {{"FKeys", "F1..F12", 0, 95, KeyRole::FKeyMode}, {"Ime", "Ime", 0, 48, KeyRole::Ime}},
    {{"Esc", "Esc", 20, 47}, {"Ins", "Ins", 82, 48}, {"Del", "Del", 83, 48}},
    {{"Home", "Home", 71, 47}, {"End", "End", 79, 48}, {"Num", "Num", 0, 48, KeyRole::Num}},
    {{"PgUp", "PgUp", 73, 47}, {"PgDn", "PgDn", 81, 48}},
    {{nullptr, nullptr, 0, 47}, {"Up", "\u2191", 72, 48}},
    {{"Left", "\u25c4", 75, 47}, {"Down", "\u2193", 80, 48}, {"Right", "\u2192", 77, 48}},
};

// The prefix keeps these ids apart from those above: "Num" and "pad.Num" are two keys, and
// keyById() would find just the first of two equal ids.
const QList<QList<Cell>> padRows = {
    {{"pad.Move", "  \u3000Move", 0, 2 * PadKey, KeyRole::Move}, {"pad.Num", "Num", 0, PadKey, KeyRole::Num},
     {"pad.Min", "Min", 0, PadKey, KeyRole::Min}, {"pad.Esc", "Esc", 20, PadKey},
     {"pad.Back", "\u2190", 21, PadKey}},
    {{"pad.7", "7", 103, PadKey}, {"pad.8", "8", 104, PadKey}, {"pad.9", "9", 105, PadKey},
     {"pad.-", "-", 189, PadKey}, {"pad.Down", "\u2193", 80, PadKey}},
    {{"pad.4", "4", 100, PadKey}, {"pad.5", "5", 101, PadKey}, {"pad.6", "6", 102, PadKey},
     {"pad..", ".", 190, PadKey}},
    {{"pad.1", "1", 97, PadKey}, {"pad.2", "2", 98, PadKey}, {"pad.3", "3", 99, PadKey},
     {"pad.0", "0", 96, PadKey}, {"pad.Enter", "Enter", 19, 2 * PadKey}},
};

void addRows(QList<KeyDef> &keys, const QList<QList<Cell>> &rows, Block block, int left, int rowHeight)
{
    for (int r = 0; r < rows.size(); ++r) {
        int x = left;
        for (const Cell &cell : rows[r]) {
            // One pixel line stays free between rows: main row 1 covers y 50 to 97 and row 2
            // starts at 99.
            if (cell.id)
                keys.append({QString::fromUtf8(cell.id), QString::fromUtf8(cell.caption), cell.code, cell.role, block,
                             QRect(x, 1 + r * rowHeight, cell.width, rowHeight - 1)});
            // In this way Up lands at 713 + 47 = 760, right above Down.
            x += cell.width; // a cell without id leaves its place empty
        }
    }
}

} // namespace

const QList<KeyDef> &keyLayout()
{
    // Built once and not changed afterwards, so references to its keys stay valid for the rest of
    // the run.
    static const QList<KeyDef> keys = [] {
        QList<KeyDef> all;
        addRows(all, mainRows, Block::Main, MainLeft, MainRow);
        addRows(all, navigationRows, Block::Navigation, NavLeft, NavRow);
        addRows(all, padRows, Block::Pad, MainLeft, PadRow);
        return all;
    }();
    return keys;
}

const KeyDef &keyById(const QString &id)
{
    for (const KeyDef &key : keyLayout())
        if (key.id == id)
            return key;
    // qFatal() does not return, so this path needs no value.
    qFatal("keyboard: no key \"%s\"", qPrintable(id));
}

int navigationWidth() { return FullSize.width() - NavLeft; }

} // namespace tvx::keyboard
