/*
 * Checks how the keyboard's stored layout and position are read from an INI file and written back.
 * The first test writes raw text and loads it through QSettings, to see what counts as damaged and
 * what replaces it; the second saves a state and loads it through another QSettings object.
 */
#include "keyboard/keys/KeyboardSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tvx::keyboard;

namespace {

// One row: the file's text and what must come out of it. A position is (Left, Top), so Top=20 with
// Left=10 reads as QPoint(10, 20).
struct SettingsCase {
    const char *name;
    QByteArray ini;
    bool numeric;
    std::optional<QPoint> position;
    int damaged;
};

TEST(KeyboardSettingsTest, damagedValuesReadAsDefaults)
{
    // Top and Left stand or fall together: if one is missing or unreadable, there is no position
    // and one damaged entry. Negative numbers are valid.
    const QList<SettingsCase> table = {
        {"none stored", "", false, std::nullopt, 0},
        {"all stored", "[TouchKey]\nNumKey\\Numkey=true\nWindow\\Top=20\nWindow\\Left=10\n", true, QPoint(10, 20), 0},
        {"numeric not a flag", "[TouchKey]\nNumKey\\Numkey=perhaps\n", false, std::nullopt, 1},
        {"top not a number", "[TouchKey]\nWindow\\Top=high\nWindow\\Left=10\n", false, std::nullopt, 1},
        {"left missing", "[TouchKey]\nWindow\\Top=5\n", false, std::nullopt, 1},
        {"negative position", "[TouchKey]\nWindow\\Top=-3\nWindow\\Left=-1\n", false, QPoint(-1, -3), 0},
    };
    for (const SettingsCase &row : table) {
        QTemporaryDir dir;
        const QString path = dir.filePath("Soft.conf");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.ini);
        file.close();
        const QSettings settings(path, QSettings::IniFormat);
        const LoadedKeyboardState loaded = loadKeyboardState(settings);
        EXPECT_EQ(loaded.state.numeric, row.numeric) << row.name;
        EXPECT_EQ(loaded.state.position, row.position) << row.name;
        EXPECT_EQ(loaded.damaged.size(), row.damaged) << row.name;
    }
}

TEST(KeyboardSettingsTest, savedStateReadsBack)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("Soft.conf"), QSettings::IniFormat);
    ASSERT_TRUE(saveKeyboardState(settings, QPoint(423, 555), true).ok());
    const QSettings again(dir.filePath("Soft.conf"), QSettings::IniFormat);
    const LoadedKeyboardState loaded = loadKeyboardState(again);
    EXPECT_TRUE(loaded.state.numeric);
    EXPECT_EQ(loaded.state.position, QPoint(423, 555));
    EXPECT_TRUE(loaded.damaged.isEmpty());
}

} // namespace
