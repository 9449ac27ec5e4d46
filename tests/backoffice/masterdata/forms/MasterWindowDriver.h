#pragma once

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "platform/db/Connection.h"
#include "support/MessageRecorder.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <memory>

namespace tvx::test {

// How the master-data window tests drive the windows: opened by class name as the menu does,
// inputs found by the column they are bound to, amounts compared at the stored scale.

template <typename W>
std::unique_ptr<W> openModuleWindow(const QString &className)
{
    std::unique_ptr<W> window(qobject_cast<W *>(frame::ModuleRegistry::instance().create(className, nullptr)));
    if (window)
        window->show();
    return window;
}

inline QStringList columnTexts(const db::DataSet &rows, const QString &field)
{
    QStringList list;
    for (int r = 0; r < rows.rowCount(); ++r)
        list << rows.value(r, field).toString().trimmed();
    return list;
}

// The text box bound to `field` ("edt" + field).
inline QLineEdit *fieldInput(QWidget *editor, const QString &field)
{
    return editor->findChild<QLineEdit *>(QStringLiteral("edt") + field);
}

// Types over the box's text, as the operator does.
inline void typeInto(QWidget *editor, const QString &field, const QString &text)
{
    QLineEdit *box = fieldInput(editor, field);
    box->selectAll();
    QTest::keyClicks(box, text);
}

inline long long atAmountScale(const QVariant &value) { return std::llround(value.toDouble() * 10000); }

inline QVariant scalarOf(db::Connection &connection, const QString &sql)
{
    const auto v = connection.scalar(sql);
    return v ? *v : QVariant(QStringLiteral("<error>"));
}

inline QStringList messageTexts(const MessageRecorder &recorder) { return recorder.texts(); }

} // namespace tvx::test
