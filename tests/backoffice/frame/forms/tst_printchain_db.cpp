/*
 * Drives report printing for one module, from the print menu of a list window through the preview,
 * the template manager and the designer to template files on disk. Templates are XTReport rows
 * that belong to a module; addTemplate() writes them directly and names() reads them back, so
 * results can be checked apart from the windows. init() removes the rows of both modules used here
 * and turns the preview on, which the exact menu and row counts depend on. Windows open inside one
 * another, so their whenModal() callbacks are nested, each registered before the action that opens
 * its window.
 */
#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/frame/forms/print/TfrmRepNameInPut.h"
#include "backoffice/frame/forms/print/TfrmReportDesign.h"
#include "backoffice/frame/forms/print/TfrmReptModel.h"
#include "backoffice/frame/forms/print/TfrmUpdateRptName.h"
#include "backoffice/frame/routines/printing/ReportTemplates.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/report/widgets/ReportPreview.h"
#include "platform/report/widgets/designer/ReportDesigner.h"

#include "PartyModuleFixture.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace tvx;

namespace printwindows {

class TfrmTstPartyInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT
public:
    explicit TfrmTstPartyInfo(QWidget *parent = nullptr) : TfrmRootBaseInfo(parent) { setWindowTitle("Parties"); }
};

} // namespace printwindows

using namespace printwindows;

namespace {

// The DELETE in init() spells this number out again, so the two have to change together.
const QString Module = QStringLiteral("frmTstPartyInfo");

// A list of the window's rows: each party's name, and the operator in the report title.
report::ReportTemplate partyList()
{
    // Every object is 60 wide and 5 high at the top of its band, which fits the band heights of 8
    // and 6 below.
    const auto text = [](const QString &name, double x, const QString &value) {
        report::ReportObject o;
        o.name = name;
        o.rect = QRectF(x, 0, 60, 5);
        o.text = value;
        return o;
    };
    report::ReportBand title;
    title.kind = report::BandKind::ReportTitle;
    title.name = "ReportTitle1";
    title.height = 8;
    // The bracketed variable is replaced by the operator's name; the preview test expects
    // Administrator from it.
    title.objects = {text("Operator", 0, "[操作员]")};
    report::ReportBand rows;
    rows.kind = report::BandKind::MasterData;
    rows.name = "MasterData1";
    rows.height = 6;
    // This has to be the name under which the window offers its data set. The band is repeated for
    // each row of it, so three parties print three names.
    rows.dataSet = "frDBDataSet1";
    rows.objects = {text("Name", 0, "[frDBDataSet1.\"PartyName\"]")};
    report::ReportTemplate t;
    t.bands = {title, rows};
    return t;
}

// Collects the text of every printed copy of one template object, page by page in item order. A
// prepared item refers to its template object, and the name is looked up there. An object that was
// not printed gives an empty list.
QStringList textsOf(const report::PreparedReport &prepared, const QString &object)
{
    QStringList out;
    for (int page = 0; page < prepared.pageCount(); ++page)
        for (const report::PreparedItem &item : prepared.items(page))
            if (prepared.object(item.object).name == object)
                out << item.text;
    return out;
}

// Searches all levels below w. The result is null unless both the name and the type W fit, and
// click() uses it unchecked, so button names passed there must exist.
template <typename W>
W *child(QWidget *w, const char *name)
{
    return w->findChild<W *>(QString::fromLatin1(name));
}

void click(QWidget *w, const char *button) { child<QPushButton>(w, button)->click(); }

// Types the path into the file name box and accepts, as the operator does. The dialog takes
// a selectFile() from outside only while its box has no focus, which is up to the timing.
void chooseFile(QFileDialog *dialog, const QString &path)
{
    // This edit belongs to Qt's own file dialog. A native dialog has no such child, and the check
    // below would fail.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    // accept() is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
}

} // namespace

class tst_PrintChain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void printMenuHoldsTheModuleTemplates();
    void nothingPrintsFromAnEmptyList();
    void previewShowsTheListThroughTheTemplate();
    void printingWithoutPreviewAndWithoutPrinterOpensThePreview();
    void damagedTemplateIsRefused();
    void designerItemOpensTheManagerAndRebuildsTheMenu();

    void addFromAModelWritesTheRowAtOnce();
    void addWithoutModelSavesANewRowOnce();
    void modifyDesignsTheCurrentRow();
    void shippedTemplatesKeepTheirNameAndStay();
    void renameAndDeleteOwnTemplates();
    void exportAndImportFiles();
    void foreignFileIsRefused();

private:
    db::Connection &db() { return m_book.db(); }
    // Inserts a template without any window and returns its ReportNo, or -1 when the insert fails.
    // The values are bound, so report bytes may hold zeros. With isDefault 0 a row is the module's
    // own; 1 makes it a shipped one that can be neither renamed nor deleted.
    int addTemplate(const QString &name, const QString &module, const QByteArray &bytes, int isDefault = 0)
    {
        auto id = db().query("INSERT INTO XTReport (ReportName, ModuleNo, Report, IsDefault) VALUES (:n, :m, :r, :d) "
                             "RETURNING ReportNo",
                             {{"n", name}, {"m", module}, {"r", bytes}, {"d", isDefault}});
        return id ? id->valueAt(0, 0).toInt() : -1;
    }
    // The tests expect the rows in the order they were added: Party list comes before Labels.
    QStringList names(const QString &module = Module)
    {
        QStringList out;
        const auto rows = frame::ListModuleReports(db(), module);
        for (const frame::ReportTemplateRow &row : *rows)
            out << row.reportName;
        return out;
    }
    // The condition has to be set before show() loads the list. The default 1=1 keeps every party,
    // while 1=2 gives an empty list.
    std::unique_ptr<TfrmTstPartyInfo> openList(const QString &where = "1=1")
    {
        auto list = std::make_unique<TfrmTstPartyInfo>();
        list->setBWhere(where);
        list->show();
        return list;
    }
    // Finds a menu entry by object name, not by caption: Pm followed by the ReportNo for a
    // template, Designer for the last entry. An unknown name gives null.
    QAction *item(TfrmTstPartyInfo &list, const QString &name)
    {
        return list.suiPrintMenu()->findChild<QAction *>(name);
    }
    // The manager of the party module, shown; `act` runs while it is open.
    void withManager(const std::function<void(frame::TfrmReportDesign *)> &act)
    {
        frame::TfrmReportDesign manager;
        manager.setPrintModule(Module);
        // Registered before exec(), which blocks until the callback closes the manager. Capturing
        // act by reference is fine because exec() returns before withManager() does.
        test::whenModal<frame::TfrmReportDesign>([&act](frame::TfrmReportDesign *m) {
            act(m);
            m->close();
        });
        manager.exec();
    }
    void selectRow(frame::TfrmReportDesign *m, const QString &name)
    {
        const auto rows = m->suidbgReport()->findItems(name, Qt::MatchExactly);
        QVERIFY(!rows.isEmpty());
        m->suidbgReport()->setCurrentCell(rows.first()->row(), 0);
    }

    test::BookSession m_book;
    test::MessageRecorder *m_messages = nullptr;
    // Holds the exported and foreign files; the directory is deleted together with the test
    // object.
    QTemporaryDir m_dir;
};

void tst_PrintChain::initTestCase()
{
    const Status created = test::openPartyBook(m_book, QStringLiteral("print"));
    QVERIFY2(created.ok(), qPrintable(created.error()));
}

void tst_PrintChain::init()
{
    const Status started = m_book.startTest(test::TstPartyRows);
    QVERIFY2(started.ok(), qPrintable(started.error()));
    m_messages = &m_book.messages();
    QVERIFY(db().execute("DELETE FROM XTReport WHERE ModuleNo IN ('frmTstPartyInfo', 'frmOther')"));
    // The login context is shared by all tests and one of them turns the preview off, so it is set
    // again each time.
    frame::context().PrintPrivew = true;
}

void tst_PrintChain::cleanup() { m_book.endTest(); }

void tst_PrintChain::cleanupTestCase() { m_book.close(); }

void tst_PrintChain::printMenuHoldsTheModuleTemplates()
{
    // With no templates the menu still has its separator and the design entry.
    auto bare = openList();
    QStringList captions;
    for (QAction *a : bare->suiPrintMenu()->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(captions, QStringList({"-", "Design Report..."}));
    QVERIFY(item(*bare, "Designer"));

    const int first = addTemplate("Party list", Module, partyList().toBytes());
    // Belongs to another module and must not show up in the menu below.
    addTemplate("Elsewhere", "frmOther", {});
    const int second = addTemplate("Labels", Module, {});
    // A second window is opened after the inserts, so that its menu is built with the new rows.
    auto list = openList();
    captions.clear();
    QStringList objectNames;
    for (QAction *a : list->suiPrintMenu()->actions()) {
        captions << (a->isSeparator() ? "-" : a->text());
        objectNames << a->objectName();
    }
    QCOMPARE(captions, QStringList({"Party list", "Labels", "-", "Design Report..."}));
    // A template stored as ReportNo 7, for example, gets the object name Pm7. This is how the
    // other tests find the entry to trigger.
    QCOMPARE(objectNames.at(0), QString("Pm%1").arg(first));
    QCOMPARE(objectNames.at(1), QString("Pm%1").arg(second));
    QCOMPARE(list->tvxAction().bPrint->menu(), list->suiPrintMenu());
}

// Both the template entry and the design entry are refused while the list has no rows, each with
// one message.
void tst_PrintChain::nothingPrintsFromAnEmptyList()
{
    const int no = addTemplate("Party list", Module, partyList().toBytes());
    auto list = openList("1=2");
    bool opened = false;
    // No dialog is expected. If one does open, it is noted and rejected, so the test fails instead
    // of waiting for input.
    test::whenModal<QDialog>([&opened](QDialog *d) {
        opened = true;
        d->reject();
    });
    item(*list, QString("Pm%1").arg(no))->trigger();
    item(*list, "Designer")->trigger();
    // Delivers calls that are still posted, so the flag is not read too early.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!opened);
    QCOMPARE(m_messages->messages.size(), 2);
    QCOMPARE(m_messages->lastText(), "No data can be print!");
}

void tst_PrintChain::previewShowsTheListThroughTheTemplate()
{
    const int no = addTemplate("Party list", Module, partyList().toBytes());
    auto list = openList();
    QStringList shown;
    QString title;
    test::whenModal<QDialog>([&](QDialog *d) {
        QCOMPARE(d->objectName(), "frmReportPreview");
        auto *preview = d->findChild<report::ReportPreview *>();
        QVERIFY(preview);
        // partyList() sets no title, so this one has to come from the ReportName of the row.
        title = preview->report().title();
        // The texts are copied out while the preview exists and compared after it has closed.
        shown = textsOf(preview->report(), "Name") + textsOf(preview->report(), "Operator");
        d->accept();
    });
    item(*list, QString("Pm%1").arg(no))->trigger();
    QCOMPARE(title, "Party list");
    // Three names from the repeated band, then the operator from the title band, which prints
    // once.
    QCOMPARE(shown, QStringList({"Alpha", "Beta's", "Gamma", "Administrator"}));
    QVERIFY(m_messages->messages.isEmpty());
}

void tst_PrintChain::printingWithoutPreviewAndWithoutPrinterOpensThePreview()
{
    // With the preview off, a default printer would really print the page.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("A printer is set up here; the test does not print on it.");
    // Holds for this test only; init() turns the preview on again before the next one.
    frame::context().PrintPrivew = false;
    const int no = addTemplate("Party list", Module, partyList().toBytes());
    auto list = openList();
    bool previewed = false;
    test::whenModal<QDialog>([&previewed](QDialog *d) {
        previewed = d->objectName() == QLatin1String("frmReportPreview");
        d->reject();
    });
    item(*list, QString("Pm%1").arg(no))->trigger();
    // The message comes first and the preview still follows, although the setting asks for none.
    QCOMPARE(m_messages->lastText(), "No printer is set up on this computer.");
    QCOMPARE(m_messages->messages.last().title, QStringLiteral("Hint!"));
    QVERIFY2(previewed, "without a printer the preview is the way to the output");
}

void tst_PrintChain::damagedTemplateIsRefused()
{
    // The length is passed because the data holds a zero byte, at which a plain C string would
    // end.
    const int no = addTemplate("Broken", Module, QByteArray("\x17\x00TfrReport binary", 17));
    auto list = openList();
    bool opened = false;
    test::whenModal<QDialog>([&opened](QDialog *d) {
        opened = true;
        d->reject();
    });
    item(*list, QString("Pm%1").arg(no))->trigger();
    QCoreApplication::sendPostedEvents();
    QVERIFY(!opened);
    // The message starts with the template's name, which tells the operator which row is damaged.
    QVERIFY2(m_messages->lastText().startsWith("Broken: "), qPrintable(m_messages->lastText()));
}

void tst_PrintChain::designerItemOpensTheManagerAndRebuildsTheMenu()
{
    addTemplate("Party list", Module, partyList().toBytes());
    auto list = openList();
    QString module;
    QStringList offered;
    // This callback runs inside the trigger() further down; module and offered are filled there
    // and checked after the manager has closed.
    test::whenModal<frame::TfrmReportDesign>([&](frame::TfrmReportDesign *m) {
        module = m->PrintModule();
        QCOMPARE(m->windowTitle(), "Design");
        // the designer offers the window's data set and variables
        test::whenModal<report::ReportDesigner>([&offered](report::ReportDesigner *designer) {
            auto *tree = designer->findChild<QTreeWidget *>("treData");
            for (int top = 0; top < tree->topLevelItemCount(); ++top) {
                // Takes each top entry and just its first child, so PartyNo is found because it is
                // the first field of the data set.
                offered << tree->topLevelItem(top)->text(0);
                if (tree->topLevelItem(top)->childCount() > 0)
                    offered << tree->topLevelItem(top)->child(0)->text(0);
            }
            designer->reject();
        });
        // The module has one template, so no row needs to be selected before editing.
        m->tvxAction().bEdit->trigger();
        // a template added meanwhile shows in the menu once the manager closes
        addTemplate("Added", Module, {});
        m->close();
    });
    item(*list, "Designer")->trigger();
    QCOMPARE(module, Module);
    // PostgreSQL names unquoted columns in lower case; fields are found without letter case
    QVERIFY2(offered.contains("frDBDataSet1") && offered.contains("PartyNo", Qt::CaseInsensitive)
                 && offered.contains("操作员"),
             qPrintable(offered.join(", ")));
    QStringList captions;
    for (QAction *a : list->suiPrintMenu()->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    // Added is there although the same list window is still open, so its menu was rebuilt when the
    // manager closed.
    QCOMPARE(captions, QStringList({"Party list", "Added", "-", "Design Report..."}));
}

// Adding writes the row as soon as the name and model are confirmed; the report itself is stored
// only when the designer saves.
void tst_PrintChain::addFromAModelWritesTheRowAtOnce()
{
    // A row with IsDefault 1 shows Yes in the grid and is offered as a model.
    addTemplate("Model", Module, partyList().toBytes(), 1);
    withManager([this](frame::TfrmReportDesign *m) {
        QCOMPARE(m->suidbgReport()->item(0, 1)->text(), "Yes");
        // an empty name is refused and the question stays
        test::whenModal<frame::TfrmRepNameInPut>([this](frame::TfrmRepNameInPut *input) {
            input->edtName()->setText("   ");
            click(input, "btnOK");
            QVERIFY(input->isVisible());
            QCOMPARE(m_messages->lastText(), "The name can not be empty!");
            // Adding trims the name, so the row is stored as Copy. Renaming keeps the blanks, as
            // renameAndDeleteOwnTemplates() shows.
            input->edtName()->setText("  Copy  ");
            // Registered only now, because the first click with the blank name must not reach the
            // model list.
            test::whenModal<frame::TfrmReptModel>([](frame::TfrmReptModel *models) {
                QCOMPARE(models->windowTitle(), "选择模板");
                QCOMPARE(models->suidbgModel()->item(0, 1)->text(), "是");
                test::whenModal<report::ReportDesigner>([](report::ReportDesigner *designer) {
                    // The designer opens with the model's content although the new row is still
                    // empty.
                    QCOMPARE(designer->report(), partyList());
                    designer->reject();  // closed without saving
                });
                click(models, "btnOK");
            });
            click(input, "btnOK");
        });
        m->tvxAction().bAdd->trigger();
        // The grid shows the new row even though the designer was rejected.
        QCOMPARE(m->suidbgReport()->rowCount(), 2);
    });
    QCOMPARE(names(), QStringList({"Model", "Copy"}));
    const auto copy = frame::LoadStoredReport(db(), frame::ListModuleReports(db(), Module)->at(1).reportNo);
    QVERIFY(copy);
    // Nothing was saved, so the stored report has no bands, unlike the model it was started from.
    QVERIFY(copy->report.bands.isEmpty());
    // The shipped mark of the model is not copied; the new row is the module's own.
    QVERIFY(!copy->row.isSystem());
}

void tst_PrintChain::addWithoutModelSavesANewRowOnce()
{
    withManager([](frame::TfrmReportDesign *m) {
        test::whenModal<frame::TfrmRepNameInPut>([](frame::TfrmRepNameInPut *input) {
            input->edtName()->setText("First");
            test::whenModal<frame::TfrmReptModel>([](frame::TfrmReptModel *models) {
                QCOMPARE(models->suidbgModel()->rowCount(), 0);
                test::whenModal<report::ReportDesigner>([](report::ReportDesigner *designer) {
                    QVERIFY(designer->report().bands.isEmpty());
                    designer->setReport(partyList());
                    QVERIFY(designer->save());
                    // The second save has to update the row instead of adding another, so names()
                    // still finds a single First.
                    QVERIFY(designer->save());
                    designer->accept();
                });
                click(models, "btnOK");  // an empty list answers nothing
            });
            click(input, "btnOK");
        });
        m->tvxAction().bAdd->trigger();
    });
    QCOMPARE(names(), QStringList({"First"}));
    QCOMPARE(frame::LoadStoredReport(db(), frame::ListModuleReports(db(), Module)->at(0).reportNo)->report, partyList());

    // the name dialog cancelled adds nothing
    withManager([](frame::TfrmReportDesign *m) {
        test::whenModal<frame::TfrmRepNameInPut>([](frame::TfrmRepNameInPut *input) {
            input->edtName()->setText("Second");
            // Second was typed but not confirmed, so First must remain the only row.
            click(input, "btnCancel");
        });
        m->tvxAction().bAdd->trigger();
    });
    QCOMPARE(names(), QStringList({"First"}));
}

// The shipped mark blocks renaming and deleting but not designing. Saving replaces the report and
// leaves the name and the mark as they were.
void tst_PrintChain::modifyDesignsTheCurrentRow()
{
    const int no = addTemplate("Shipped", Module, {}, 1);
    withManager([](frame::TfrmReportDesign *m) {
        test::whenModal<report::ReportDesigner>([](report::ReportDesigner *designer) {
            designer->setReport(partyList());
            QVERIFY(designer->save());
            designer->accept();
        });
        m->tvxAction().bEdit->trigger();
    });
    const auto stored = frame::LoadStoredReport(db(), no);
    QVERIFY(stored);
    QCOMPARE(stored->report, partyList());
    QCOMPARE(stored->row.reportName, "Shipped");
    QVERIFY(stored->row.isSystem());
}

void tst_PrintChain::shippedTemplatesKeepTheirNameAndStay()
{
    addTemplate("Shipped", Module, {}, 1);
    withManager([this](frame::TfrmReportDesign *m) {
        // bOtherA is the rename action. The refusal comes at once, without the name dialog, so no
        // callback is registered for one.
        m->tvxAction().bOtherA->trigger();
        QCOMPARE(m_messages->lastText(), frame::RenameSystemReportText);
        QCOMPARE(m_messages->lastTitle(), "Hint");
        m->tvxAction().bDeleteOrder->trigger();
        QCOMPARE(m_messages->lastText(), frame::DeleteSystemReportText);
    });
    QCOMPARE(names(), QStringList({"Shipped"}));
}

void tst_PrintChain::renameAndDeleteOwnTemplates()
{
    // IsDefault 2 also shows Yes in the grid, yet unlike 1 it allows renaming and deleting.
    addTemplate("Mine", Module, {}, 2);
    addTemplate("Other", Module, {});
    withManager([this](frame::TfrmReportDesign *m) {
        QCOMPARE(m->suidbgReport()->item(0, 1)->text(), "Yes");
        // Registers the answer for the name dialog first and then triggers the rename, since the
        // trigger returns only after the dialog has closed.
        const auto rename = [m](const QString &typed) {
            test::whenModal<frame::TfrmUpdateRptName>([typed](frame::TfrmUpdateRptName *input) {
                input->edtNewName()->setText(typed);
                click(input, "btnOK");
            });
            m->tvxAction().bOtherA->trigger();
        };
        rename(QString());  // nothing
        rename(" Renamed ");
        // The typed blanks around the name are kept.
        QCOMPARE(m->suidbgReport()->item(0, 0)->text(), " Renamed ");

        // The recorder gives this answer to the next question. No leaves both rows; Yes further
        // down removes the current one, so 2 rows become 1.
        m_messages->answer = frame::MessageAnswer::No;
        m->tvxAction().bDeleteOrder->trigger();
        QCOMPARE(m_messages->lastText(), "Are you sure to delete this model? ");
        QCOMPARE(m->suidbgReport()->rowCount(), 2);
        m_messages->answer = frame::MessageAnswer::Yes;
        m->tvxAction().bDeleteOrder->trigger();
        QCOMPARE(m->suidbgReport()->rowCount(), 1);
    });
    QCOMPARE(names(), QStringList({"Other"}));
}

void tst_PrintChain::exportAndImportFiles()
{
    addTemplate("Party list", Module, partyList().toBytes(), 1);
    // Chosen without an extension; the export adds .frf, and the import below opens parties.frf.
    const QString chosen = m_dir.filePath("parties");
    withManager([&](frame::TfrmReportDesign *m) {
        test::whenModal<QFileDialog>([&](QFileDialog *dialog) {
            QCOMPARE(dialog->objectName(), "SaveDialog1");
            QCOMPARE(dialog->nameFilters(), QStringList({"Print report(*.frf)"}));
            chooseFile(dialog, chosen);
        });
        m->tvxAction().bExport->trigger();
        QCOMPARE(m_messages->lastText(), "Export succeed!");

        test::whenModal<QFileDialog>([&](QFileDialog *dialog) {
            QCOMPARE(dialog->objectName(), "OpenDialog1");
            chooseFile(dialog, chosen + ".frf");
        });
        // bOtherB is the import action. It adds a second row and leaves the exported one in place.
        m->tvxAction().bOtherB->trigger();
        QCOMPARE(m->suidbgReport()->rowCount(), 2);
        // The new row is named after the file without its extension, not after the template Party
        // list.
        QCOMPARE(m->suidbgReport()->item(1, 0)->text(), "parties");
        // The exported template was a shipped one, but the mark does not travel with the file.
        QCOMPARE(m->suidbgReport()->item(1, 1)->text(), "No");
    });
    const auto rows = *frame::ListModuleReports(db(), Module);
    // The report has to come back from the file equal to the one that was exported.
    QCOMPARE(frame::LoadStoredReport(db(), rows.at(1).reportNo)->report, partyList());
}

void tst_PrintChain::foreignFileIsRefused()
{
    const QString foreign = m_dir.filePath("foreign.frf");
    QFile file(foreign);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4 bytes, 9 letters and 3 more bytes make 16. The length is given because the zero bytes
    // would otherwise end the data.
    file.write(QByteArray("\x17\x00\x00\x00TfrReport\x01\x02\x03", 16));
    // Closed before the import so that the bytes are in the file when it is read.
    file.close();
    withManager([&](frame::TfrmReportDesign *m) {
        test::whenModal<QFileDialog>([&](QFileDialog *dialog) {
            chooseFile(dialog, foreign);
        });
        m->tvxAction().bOtherB->trigger();
        QCOMPARE(m->suidbgReport()->rowCount(), 0);
        // One message that names the file is the whole answer: no row appears in the grid, and
        // none is stored.
        QCOMPARE(m_messages->messages.size(), 1);
        QCOMPARE(m_messages->lastTitle(), "Error!");
        QVERIFY2(m_messages->lastText().contains("foreign.frf"), qPrintable(m_messages->lastText()));
    });
    QVERIFY(names().isEmpty());
}

QTEST_MAIN(tst_PrintChain)
#include "tst_printchain_db.moc"
