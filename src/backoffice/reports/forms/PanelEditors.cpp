/*
 * Reads and writes an editor's value as text, trying each supported control class in turn.
 * qobject_cast gives null for a null pointer, so a lookup by name that found nothing reads as
 * empty and is not written.
 */
#include "backoffice/reports/forms/PanelEditors.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace tvx::reports {

namespace {
// Reading and writing share this format, so a day copied between windows parses back to the same
// day.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
}

QString EditorText(const QWidget *editor)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(editor))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentText();
    if (auto *date = qobject_cast<const QDateEdit *>(editor))
        return date->date().toString(DateFormat);
    return {};
}

void SetEditorText(QWidget *editor, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setEditText(text);
    } else if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        const QDate day = QDate::fromString(text, DateFormat);
        if (day.isValid())
            date->setDate(day);
    }
}

} // namespace tvx::reports
