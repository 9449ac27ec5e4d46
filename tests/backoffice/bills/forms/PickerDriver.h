/*
 * Sends synthesized keys and mouse clicks to header boxes, grid cells and selection dialogs, so
 * that a test goes through the same event handling as an operator. Grid helpers turn a field name
 * and a row into a model index and then act on the view at that place. Since a modal dialog blocks
 * the call that opens it, choose() has to run from inside the dialog's own event loop.
 */
#pragma once

#include "backoffice/frame/forms/data/TfrmSelect.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace tvx::test {

// How the bill window tests work the pickers: as the operator types, clicks and chooses.

inline QLineEdit *headerEdit(QWidget &window, const char *field)
{
    // The box for RePayName is found as "dbRePayName"; the result is null when the window has no
    // such box.
    return window.findChild<QLineEdit *>(QStringLiteral("db") + QLatin1String(field));
}

inline void typeAndEnter(QLineEdit *edit, const QString &text)
{
    // Typed keys mark the box as modified, which setText() alone would not do.
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The values of `field` over the dialog's rows, sorted.
inline QStringList offered(const db::DataSet &rows, const QString &field)
{
    QStringList texts;
    for (int row = 0; row < rows.rowCount(); ++row)
        texts << rows.value(row, field).toString();
    texts.sort();
    return texts;
}

inline void choose(frame::TfrmSelect *dialog, const QString &field, const QString &value)
{
    // A failed check leaves this helper only, before the click, so the dialog is not accepted with
    // a wrong row.
    QVERIFY(dialog->dtsSelect().locate(field, value));
    dialog->findChild<QPushButton *>(QStringLiteral("suibtSelect"))->click();
}

inline QModelIndex cellOf(grid::DataGrid &grid, const QString &field, int row)
{
    return grid.model()->index(row, grid.model()->columnOfField(field));
}

inline void clickGridButton(grid::DataGrid &grid, const QString &field, int row)
{
    QTableView *view = grid.view();
    const QModelIndex index = cellOf(grid, field, row);
    view->setCurrentIndex(index);
    const QRect cell = view->visualRect(index);
    // The button sits at the right end of the cell: with right() at 99 the click lands at x = 95.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
}

inline void doubleClickCell(grid::DataGrid &grid, const QString &field, int row)
{
    QTableView *view = grid.view();
    const QModelIndex index = cellOf(grid, field, row);
    view->setCurrentIndex(index);
    const QPoint at = view->visualRect(index).center();
    // The view takes a double click only on the cell its last press went to.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

inline void typeIntoCell(grid::DataGrid &grid, const QString &field, int row, const QString &text)
{
    QTableView *view = grid.view();
    const QModelIndex index = cellOf(grid, field, row);
    view->setCurrentIndex(index);
    view->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(index));
    QVERIFY(editor);
    // Selecting the old text first makes the typed text replace it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace tvx::test
