/*
 * Gives window tests a purchase stock bill window and the steps around it. startGoodsBillTest()
 * clears the bill and sets the default warehouse, typeIntoLine() edits a grid cell by key strokes,
 * and endGoodsBillTest() clears the warehouse and ends the session's test. The master data must
 * already be in the book, as the reset does not insert it.
 */
#include "support/GoodsBillWindow.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "support/BookSession.h"
#include "support/GoodsBillFixture.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace tvx::test {

TfrmTestGoodsBill::TfrmTestGoodsBill(QWidget *parent) : TfrmRootOrderBill(parent)
{
    setBillKind(goodsbill::Kind());
    setPickerTag(addHeaderEditor(QStringLiteral("Supplier"), QStringLiteral("SupplierNo")), SupplierPicker);
    setPickerTag(addHeaderEditor(QStringLiteral("Warehouse"), QStringLiteral("StoreNo")), StorePicker);
}

Status startGoodsBillTest(BookSession &book, const QString &rows)
{
    const QString reset = goodsbill::ResetScript();
    if (Status s = book.startTest(rows.isEmpty() ? reset : reset + u';' + rows); !s)
        return s;
    // Shared by the whole process, which is why endGoodsBillTest() clears it.
    frame::context().DefaultStoreNo = goodsbill::Warehouse;
    return {};
}

void typeIntoLine(frame::TfrmRootOrderBill &window, int row, const QString &field, const QString &text)
{
    QTableView *view = window.dbgDetail()->view();
    const int column = window.dbgDetail()->model()->columnOfField(field);
    // A failed check returns from this function only; the calling test goes on.
    QVERIFY2(column >= 0, qPrintable(field));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClick(view, Qt::Key_F2);
    // F2 opens the cell's editor, which is then found as the widget with the focus.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, qPrintable(field));
    // Selected so that the typed text replaces the old value.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // The view commits and closes the editor on its next turn of the event loop.
    const QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY2(!open || !open->isVisible(), qPrintable(field));
}

void endGoodsBillTest(BookSession &book)
{
    frame::context().DefaultStoreNo.clear();
    book.endTest();
}

} // namespace tvx::test
