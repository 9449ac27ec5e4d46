/*
 * Types an SQL entry into the definition window and checks the columns derived from its text,
 * first in the grid and, after saving, in XTSqlField. typeEntry() plays the operator up to leaving
 * the SQL box, because that is the moment the window examines the text. The book is opened once,
 * and each test runs between startTest() and endTest().
 */
#include "backoffice/frame/forms/sqlmade/TfrmSQLMade.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"

#include "support/BookSession.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

using namespace tvx;

class tst_SqlMade : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void columnsAreGeneratedFromTheText();
    void aTextThatCannotRunChangesNoColumn();

private:
    db::Connection &db() { return m_book.db(); }
    // A new entry of the type "Report" whose SQL text is typed and then left.
    void typeEntry(frame::TfrmSQLMade &window, const QString &dataNo, const QString &sql);
    // Gives one text per stored column, such as 1:userno:userno:1 for number, field, caption and
    // visible flag. A failed query gives an empty list, which then fails the comparison.
    QStringList storedColumns(const QString &dataNo)
    {
        return db().queryTexts("SELECT SerialNo || ':' || SqFieldName || ':' || CClientName || ':' || "
                               "ClientVisibleFlag FROM XTSqlField WHERE DataNo = :d ORDER BY SerialNo",
                               {{"d", dataNo}})
            .valueOr({});
    }

    test::BookSession m_book;
};

void tst_SqlMade::initTestCase()
{
    const Status opened = m_book.open(QStringLiteral("sqlmade"));
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
}

void tst_SqlMade::init()
{
    const Status started = m_book.startTest();
    QVERIFY2(started.ok(), qPrintable(started.error()));
}

void tst_SqlMade::cleanup() { m_book.endTest(); }

void tst_SqlMade::cleanupTestCase() { m_book.close(); }

void tst_SqlMade::typeEntry(frame::TfrmSQLMade &window, const QString &dataNo, const QString &sql)
{
    // The type is chosen before Add, and the saved DataType is expected to be Report.
    window.findChild<QComboBox *>("cbbType")->setCurrentText("Report");
    window.findChild<QPushButton *>("btnAdd")->click();
    QTest::keyClicks(window.findChild<QLineEdit *>("edtDataNo"), dataNo);
    QTest::keyClicks(window.findChild<QLineEdit *>("edtName"), "Operators");
    auto *text = window.findChild<QPlainTextEdit *>("memSql");
    QTest::keyClicks(text, sql);
    // The event is sent directly, so the test does not depend on which widget really has the
    // focus.
    QFocusEvent left(QEvent::FocusOut);
    QApplication::sendEvent(text, &left);
}

void tst_SqlMade::columnsAreGeneratedFromTheText()
{
    frame::TfrmSQLMade window;
    window.show();
    // The text contains %s where a condition goes, yet it must still yield its two columns.
    typeEntry(window, "T_Users", "SELECT UserNo, UserName FROM JBUser WHERE %s");
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("是否自动生成明细？"));
    auto *columns = window.findChild<grid::DataGrid *>("dbgSqlField");
    QCOMPARE(columns->dataSet()->rowCount(), 2);

    window.findChild<QPushButton *>("btnSave")->click();
    // Still only the question about generating the columns; saving adds no message of its own.
    QCOMPARE(m_book.messages().messages.size(), 1);
    // PostgreSQL names the fields in lower case.
    QCOMPARE(storedColumns("T_Users").join(',').toLower(), "1:userno:userno:1,2:username:username:1");
    QCOMPARE(db().scalar("SELECT DataType FROM XTSqlData WHERE DataNo = 'T_Users'")->toString(), "Report");
}

void tst_SqlMade::aTextThatCannotRunChangesNoColumn()
{
    frame::TfrmSQLMade window;
    window.show();
    typeEntry(window, "T_Where", "SELECT UserCode FROM JBUser WHERE UserNo = '001'");
    QCOMPARE(m_book.messages().lastText(), QStringLiteral("SQL语句有语法错!"));
    QCOMPARE(m_book.messages().lastTitle(), QStringLiteral("提示"));
    // A refused text leaves the new entry without any column rows.
    QCOMPARE(window.findChild<grid::DataGrid *>("dbgSqlField")->dataSet()->rowCount(), 0);
}

QTEST_MAIN(tst_SqlMade)
#include "tst_sqlmade_db.moc"
