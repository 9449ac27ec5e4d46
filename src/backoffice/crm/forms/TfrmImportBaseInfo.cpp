/*
 * Imports rows through a five-page wizard: pick the kind of source, give its path or login, then
 * map columns and run. OpenSource has to succeed first, because it stores the source from which
 * ChooseSourceTable takes the columns and Import the rows. The mapping grid itself holds the
 * operator's choices, and mapping() reads them back from its combo boxes. Choosing another target
 * reloads the destinations and rebuilds the grid around the choices that still fit.
 */
#include "backoffice/crm/forms/TfrmImportBaseInfo.h"

#include "backoffice/crm/rules/AccessSource.h"
#include "backoffice/crm/rules/BookSource.h"
#include "backoffice/crm/rules/WorkbookSource.h"
#include "backoffice/frame/forms/base/TableChanges.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/ProgramFolder.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tvx::crm {

namespace {

// These values are indexes into m_pages, so they must follow the order of the addWidget calls in
// the constructor. The three source pages must also keep the order of the radio buttons.
enum Page { SourcePage, ExcelPage, AccessPage, BookPage, FieldPage };

QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &text = {})
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

TfrmImportBaseInfo::TfrmImportBaseInfo(QWidget *parent) : TfrmRootSui(parent), m_pages(new QStackedWidget(this))
{
    setWindowTitle(QStringLiteral("Import  Base Data"));
    m_pages->addWidget(sourcePage());
    m_pages->addWidget(excelPage());
    m_pages->addWidget(accessPage());
    m_pages->addWidget(bookPage());
    m_pages->addWidget(fieldPage());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(720, 520);
}

TfrmImportBaseInfo::~TfrmImportBaseInfo() = default;

// Gives null for a kind outside the list, since QList::value falls back to a default value.
QRadioButton *TfrmImportBaseInfo::sourceKind(int kind) const { return m_kinds.value(kind); }

QWidget *TfrmImportBaseInfo::buttons(const QList<std::pair<QString, std::function<void()>>> &list)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->addStretch();
    for (const auto &[caption, action] : list) {
        auto *button = new QPushButton(caption, row);
        // In a dialog, an auto-default button could be pressed by Enter while the operator is
        // typing in a line edit.
        button->setAutoDefault(false);
        // The connection keeps its own copy of the action, so callers can pass a temporary list.
        connect(button, &QPushButton::clicked, this, action);
        layout->addWidget(button);
    }
    return row;
}

QWidget *TfrmImportBaseInfo::sourcePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("选择数据源"), page));
    layout->addWidget(new QLabel(QStringLiteral("Data Source Type"), page));
    for (const char *caption : {"Excel ", "Access ", "SQL Server"}) {
        auto *kind = new QRadioButton(QLatin1String(caption), page);
        // The position in m_kinds is the kind number that sourceKind() and the Next button use.
        m_kinds << kind;
        layout->addWidget(kind);
    }
    // One button is checked from the start, so Next has a page to go to even if the operator
    // touches nothing.
    m_kinds.first()->setChecked(true);
    layout->addStretch();
    layout->addWidget(buttons({{QStringLiteral("Next"),
                                [this] {
                                    // The button's position is added to ExcelPage: "SQL Server" is
                                    // button 2, so 1 + 2 = 3 opens BookPage.
                                    for (int k = 0; k < m_kinds.size(); ++k)
                                        if (m_kinds.at(k)->isChecked())
                                            m_pages->setCurrentIndex(ExcelPage + k);
                                }},
                               {QStringLiteral("Cance"), [this] { reject(); }}}));
    return page;
}

QWidget *TfrmImportBaseInfo::excelPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("从Excel导入"), page));
    auto *form = new QFormLayout;
    auto *path = new QHBoxLayout;
    m_excelPath = lineEdit(page, "edtExcelPath");
    auto *browse = new QPushButton(QStringLiteral("......."), page);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("EXCEL File(*.xls *.xlsx);;All File(*.*)"));
        // A cancelled file dialog returns an empty string; the path already entered then stays.
        if (!file.isEmpty())
            m_excelPath->setText(file);
    });
    path->addWidget(m_excelPath);
    path->addWidget(browse);
    form->addRow(QStringLiteral("Path："), path);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons({{QStringLiteral("Previous"), [this] { m_pages->setCurrentIndex(SourcePage); }},
                               {QStringLiteral("Next"), [this] { OpenSource(); }},
                               {QStringLiteral("Cancel"), [this] { reject(); }}}));
    return page;
}

QWidget *TfrmImportBaseInfo::accessPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("从Access导入"), page));
    auto *form = new QFormLayout;
    auto *path = new QHBoxLayout;
    m_accessPath = lineEdit(page, "edtAccessPath");
    auto *browse = new QPushButton(QStringLiteral("......."), page);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("Access File(*.mdb);;All File(*.*)"));
        // As with the Excel path, cancelling the dialog keeps what was entered.
        if (!file.isEmpty())
            m_accessPath->setText(file);
    });
    path->addWidget(m_accessPath);
    path->addWidget(browse);
    form->addRow(QStringLiteral("Path："), path);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons({{QStringLiteral("Previous"), [this] { m_pages->setCurrentIndex(SourcePage); }},
                               {QStringLiteral("Next"), [this] { OpenSource(); }},
                               {QStringLiteral("Cancel"), [this] { reject(); }}}));
    return page;
}

QWidget *TfrmImportBaseInfo::bookPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("从SQL Server 导入"), page));
    auto *form = new QFormLayout;
    m_server = lineEdit(page, "edtServer", QStringLiteral("."));
    m_login = lineEdit(page, "edtLogin", QStringLiteral("sa"));
    m_password = lineEdit(page, "edtPassword");
    // Only the display is masked; text() still returns the password as typed for OpenSource.
    m_password->setEchoMode(QLineEdit::Password);
    m_database = lineEdit(page, "edtDatabase");
    form->addRow(QStringLiteral("Server Name"), m_server);
    form->addRow(QStringLiteral("Admistrator"), m_login);
    form->addRow(QStringLiteral("Password"), m_password);
    form->addRow(QStringLiteral("Database Name"), m_database);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons({{QStringLiteral("Previous"), [this] { m_pages->setCurrentIndex(SourcePage); }},
                               {QStringLiteral("Next"), [this] { OpenSource(); }},
                               {QStringLiteral("Cancel"), [this] { reject(); }}}));
    return page;
}

QWidget *TfrmImportBaseInfo::fieldPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("选择字段"), page));
    auto *form = new QFormLayout;
    m_exterior = new QComboBox(page);
    m_exterior->setObjectName(QStringLiteral("cmbExteriorTable"));
    m_objective = new QComboBox(page);
    m_objective->setObjectName(QStringLiteral("cmbObjectiveTable"));
    // The entries follow the order of importTargets(), because ChooseTarget and Import use the
    // combo index directly as the target index.
    for (const ImportTarget &t : importTargets())
        m_objective->addItem(t.caption);
    form->addRow(QStringLiteral("Exterior Table"), m_exterior);
    form->addRow(QStringLiteral("Objective Table"), m_objective);
    layout->addLayout(form);
    m_mapping = new QTableWidget(0, 2, page);
    m_mapping->setObjectName(QStringLiteral("dbgMapping"));
    m_mapping->setHorizontalHeaderLabels({QStringLiteral("Extrior Field Name"), QStringLiteral("Destination Field Name")});
    m_mapping->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_mapping, 2);
    layout->addWidget(new QLabel(QStringLiteral("Result"), page));
    m_result = new QPlainTextEdit(page);
    m_result->setObjectName(QStringLiteral("memResult"));
    m_result->setReadOnly(true);
    layout->addWidget(m_result, 1);
    layout->addWidget(buttons({{QStringLiteral("Previous"), [this] { m_pages->setCurrentIndex(SourcePage); }},
                               {QStringLiteral("Import"), [this] { Import(); }},
                               {QStringLiteral("Cancel"), [this] { reject(); }}}));
    // textActivated fires only when the user picks an entry, so clearing and refilling the list in
    // OpenSource does not call ChooseSourceTable.
    connect(m_exterior, &QComboBox::textActivated, this, &TfrmImportBaseInfo::ChooseSourceTable);
    // Connected after the list is filled: the first addItem moves the index from -1 to 0, and an
    // earlier connection could run ChooseTarget before m_mapping exists.
    connect(m_objective, &QComboBox::currentIndexChanged, this, &TfrmImportBaseInfo::ChooseTarget);
    return page;
}

// Reads the inputs of the page now showing, and treats any page other than Excel or Access as the
// account book page, so it belongs to the three source pages. Until the new source has opened and
// listed its tables, a failure returns false and leaves the previous source and the current page
// as they were.
bool TfrmImportBaseInfo::OpenSource()
{
    // Starts as a failure with no text only so that either branch below can assign the real
    // result.
    Result<std::unique_ptr<ImportSource>> opened = Result<std::unique_ptr<ImportSource>>::failure({});
    const int page = m_pages->currentIndex();
    if (page == ExcelPage || page == AccessPage) {
        const QString path = (page == ExcelPage ? m_excelPath : m_accessPath)->text();
        if (path.isEmpty()) {
            frame::ShowHintBox(page == ExcelPage ? QStringLiteral("Please choose the Excel file!！")
                                                 : QStringLiteral("Please choose the Access file!"));
            return false;
        }
        if (!QFileInfo::exists(path)) {
            frame::ShowHintBox(QStringLiteral("File '") + path + QStringLiteral("'not exist.Please check it!"));
            return false;
        }
        opened = page == ExcelPage ? WorkbookSource::open(path) : AccessSource::open(path);
    } else {
        const std::pair<QLineEdit *, const char *> required[] = {{m_server, "Please input the server name!"},
                                                                 {m_login, "Please input the administrator name!"},
                                                                 {m_database, "Please input the database name!"}};
        // Checked in the order of the page, stopping at the first blank one. The password is not
        // in the list, so an empty one is passed on.
        for (const auto &[edit, hint] : required)
            if (edit->text().trimmed().isEmpty()) {
                frame::ShowHintBox(QLatin1String(hint));
                return false;
            }
        opened = BookSource::open({m_server->text().trimmed(), m_login->text(), m_password->text(), m_database->text()},
                                  frame::DataFolder());
    }
    if (!opened) {
        frame::ShowErrorBox(opened.error());
        return false;
    }
    // The tables are listed before m_source is replaced, so a source that opens but cannot be
    // listed does not displace the one in use.
    const auto tables = (*opened)->tableNames();
    if (!tables) {
        frame::ShowErrorBox(tables.error());
        return false;
    }
    m_source = std::move(*opened);
    // The old table name belongs to the previous source. While it is empty, Import returns without
    // doing anything.
    m_table.clear();
    m_exterior->clear();
    m_exterior->addItems(*tables);
    // Filling an empty combo box selects its first entry; -1 undoes that, so no table looks chosen
    // while m_table is empty.
    m_exterior->setCurrentIndex(-1);
    // Emptied before ChooseTarget runs, because that method carries over whatever rows the grid
    // still holds.
    m_mapping->setRowCount(0);
    m_pages->setCurrentIndex(FieldPage);
    // The target combo has not changed, so its signal does not fire; the direct call loads the
    // destinations for the target already selected.
    ChooseTarget(m_objective->currentIndex());
    return true;
}

void TfrmImportBaseInfo::ChooseTarget(int index)
{
    if (index < 0 || !frame::DMFM().hasConnection())
        return;
    const auto destinations = ImportDestinations(frame::DMFM().PADOConnetion1(), importTargets().at(index));
    if (!destinations) {
        frame::ShowErrorBox(destinations.error());
        // With no destinations left, the loop below blanks every row, so no column of the former
        // target can remain chosen.
        m_destinations.clear();
    } else {
        m_destinations = *destinations;
    }
    // Rows mapped before keep their destination where the new target offers it.
    QList<ImportMapping> rows = mapping();
    // Rows are matched by column, not by caption. A row whose column the new target lacks stays in
    // the grid with a blank destination, which means it is not imported.
    for (ImportMapping &m : rows)
        if (std::none_of(m_destinations.cbegin(), m_destinations.cend(),
                         [&m](const ImportDestination &d) { return d.column == m.destination; }))
            m.destination.clear();
    fillMapping(rows);
}

void TfrmImportBaseInfo::ChooseSourceTable(const QString &table)
{
    // There are no columns to read until OpenSource has stored a source.
    if (!m_source || table.isEmpty())
        return;
    const auto columns = m_source->columnNames(table);
    if (!columns) {
        frame::ShowErrorBox(columns.error());
        return;
    }
    // Set only once the columns have been read, together with the new grid, so that the mapping
    // and the table Import reads belong together.
    m_table = table;
    // Starts a fresh mapping against the destinations of the current target; choices made for the
    // previous table are dropped.
    fillMapping(AutoMapColumns(*columns, m_destinations));
}

void TfrmImportBaseInfo::fillMapping(const QList<ImportMapping> &rows)
{
    // Going through zero rows removes the old items and combo boxes, so nothing from the earlier
    // mapping is left in the reused rows.
    m_mapping->setRowCount(0);
    m_mapping->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto *source = new QTableWidgetItem(rows.at(r).source);
        // mapping() takes the source column name back from this cell, so it must not be editable.
        source->setFlags(source->flags() & ~Qt::ItemIsEditable);
        m_mapping->setItem(r, 0, source);
        auto *choice = new QComboBox(m_mapping);
        // The blank first entry carries an empty column, which stands for "not imported".
        choice->addItem(QString(), QString());
        for (const ImportDestination &d : m_destinations)
            choice->addItem(d.caption, d.column);
        // findData gives -1 for an unknown column, and qMax turns that into 0, the blank entry. A
        // column at position 2 of m_destinations is found at 3, because the blank entry comes
        // first.
        choice->setCurrentIndex(qMax(0, choice->findData(rows.at(r).destination)));
        m_mapping->setCellWidget(r, 1, choice);
    }
}

void TfrmImportBaseInfo::setDestination(int row, const QString &column)
{
    // A row without a combo box is ignored; a column the target does not offer selects the blank
    // entry.
    if (auto *choice = qobject_cast<QComboBox *>(m_mapping->cellWidget(row, 1)))
        choice->setCurrentIndex(qMax(0, choice->findData(column)));
}

QList<ImportMapping> TfrmImportBaseInfo::mapping() const
{
    QList<ImportMapping> rows;
    for (int r = 0; r < m_mapping->rowCount(); ++r) {
        const auto *choice = qobject_cast<QComboBox *>(m_mapping->cellWidget(r, 1));
        // Takes the column stored as the entry's data, not the caption on screen.
        rows.append({m_mapping->item(r, 0)->text(), choice ? choice->currentData().toString() : QString()});
    }
    return rows;
}

void TfrmImportBaseInfo::Import()
{
    if (!m_source || m_table.isEmpty() || !frame::DMFM().hasConnection() || m_objective->currentIndex() < 0)
        return;
    const QList<ImportMapping> rows = mapping();
    // A mapping with every destination blank would import nothing, so the run ends before the
    // source table is read.
    if (std::none_of(rows.cbegin(), rows.cend(), [](const ImportMapping &m) { return !m.destination.isEmpty(); }))
        return;
    const auto table = m_source->readTable(m_table);
    if (!table) {
        frame::ShowErrorBox(table.error());
        return;
    }
    const auto outcome = RunImport(frame::DMFM().PADOConnetion1(), frame::context(),
                                   importTargets().at(m_objective->currentIndex()), *table, rows);
    // A failed run adds its error below the text already in the result box, while a completed run
    // replaces that text.
    if (!outcome) {
        m_result->appendPlainText(outcome.error());
        frame::ShowErrorBox(outcome.error());
        return;
    }
    m_result->setPlainText(outcome->lines.join(QLatin1Char('\n')));
    // Announced only if at least one row was imported, once for each table that ImportedTables
    // gives for the target.
    if (outcome->imported > 0)
        for (const QString &written : ImportedTables(importTargets().at(m_objective->currentIndex())))
            frame::TableChanges::announce(written, this);
    // The last result line is repeated in a message box when the outcome is not marked as checked.
    // The test for emptiness is needed because constLast requires a non-empty list.
    if (!outcome->checked && !outcome->lines.isEmpty())
        frame::ShowMessage({QString(), outcome->lines.constLast(), frame::MessageIcon::Information,
                            frame::MessageButtons::Ok, frame::MessageAnswer::Ok});
}

} // namespace tvx::crm
