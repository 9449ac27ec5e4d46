/*
 * Reads and writes the keyboard's layout choice and window position through QSettings. Loading
 * goes by the text of each value, so a missing value quietly keeps its default while an unreadable
 * one also adds a line to the damaged list. Saving writes the three values in one go and reports
 * failure once they have been synced.
 */
#include "keyboard/keys/KeyboardSettings.h"

namespace tvx::keyboard {

namespace {

const QString NumericKey = QStringLiteral("TouchKey/NumKey/Numkey");
const QString TopKey = QStringLiteral("TouchKey/Window/Top");
const QString LeftKey = QStringLiteral("TouchKey/Window/Left");

// Both texts go into one arg() call, so a "%1" inside a damaged value is not taken for a
// placeholder.
QString damagedLine(const QString &key, const QVariant &value)
{
    return QStringLiteral("The keyboard setting %1 (\"%2\") is damaged; its default is used.")
        .arg(key, value.toString());
}

} // namespace

std::unique_ptr<QSettings> openKeyboardSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vezuriruzo"),
                                       QStringLiteral("Soft"));
}

LoadedKeyboardState loadKeyboardState(const QSettings &settings)
{
    LoadedKeyboardState loaded;
    // Without this test a first run would read an empty text and report it as damaged.
    if (settings.contains(NumericKey)) {
        const QVariant value = settings.value(NumericKey);
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            loaded.state.numeric = true;
        else if (text != QLatin1String("false") && text != QLatin1String("0"))
            loaded.damaged << damagedLine(NumericKey, value);
    }
    // One stored coordinate is enough to enter: the absent one then reads as empty text, fails
    // toInt() and is listed as damaged.
    if (settings.contains(TopKey) || settings.contains(LeftKey)) {
        bool topOk = false, leftOk = false;
        const int top = settings.value(TopKey).toString().trimmed().toInt(&topOk);
        const int left = settings.value(LeftKey).toString().trimmed().toInt(&leftOk);
        if (!topOk)
            loaded.damaged << damagedLine(TopKey, settings.value(TopKey));
        if (!leftOk)
            loaded.damaged << damagedLine(LeftKey, settings.value(LeftKey));
        // A half-damaged position is no position: the window opens in its corner.
        if (topOk && leftOk)
            loaded.state.position = QPoint(left, top);
    }
    return loaded;
}

Status saveKeyboardState(QSettings &settings, QPoint position, bool numeric)
{
    settings.setValue(NumericKey, numeric);
    settings.setValue(TopKey, position.y());
    settings.setValue(LeftKey, position.x());
    // setValue() may only store in memory; status() can tell of a failed write after the sync.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return Status::failure(QStringLiteral("The keyboard settings could not be written to %1.")
                                   .arg(settings.fileName()));
    return {};
}

} // namespace tvx::keyboard
