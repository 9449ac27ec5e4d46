#pragma once

#include <QString>

class QWidget;

namespace tvx::reports {

// The text of an edit, combo box or date editor ("yyyy-MM-dd"), as a drill-down copies it
// from one window's panel into another's; empty for any other control or none.
QString EditorText(const QWidget *editor);
// Puts such a text into an edit, combo box or date editor; a text that is no date leaves a
// date editor as it was.
void SetEditorText(QWidget *editor, const QString &text);

} // namespace tvx::reports
