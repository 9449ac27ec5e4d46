/*
 * Manages the print templates of one module. The list shown in the table mirrors m_rows, and each
 * action takes its row from there, writes through the report routines to the database and then
 * calls refresh to read the list again. Adding and modifying pass through m_report: a template is
 * loaded into it, the designer opens on it, and each successful save in the designer puts the new
 * state back. The module has to be set before IniForm reads the list, and the report data before
 * the designer opens.
 */
#include "backoffice/frame/forms/print/TfrmReportDesign.h"

#include "backoffice/frame/forms/print/ReportTemplateTable.h"
#include "backoffice/frame/forms/print/TfrmRepNameInPut.h"
#include "backoffice/frame/forms/print/TfrmReptModel.h"
#include "backoffice/frame/forms/print/TfrmUpdateRptName.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "platform/report/ReportData.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QTableWidget>

namespace tvx::frame {

namespace {

const QString FileFilter = QStringLiteral("Print report(*.frf)");

void showHint(const QString &text) { ShowMessage({QStringLiteral("Hint"), text, MessageIcon::Information}); }

QFileDialog *fileDialog(QWidget *parent, const QString &name, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setNameFilter(FileFilter);
    dialog->setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving must also allow a name that is not
    // there yet.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

// The file chosen in the dialog; empty when it was cancelled.
QString chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

TfrmReportDesign::TfrmReportDesign(QWidget *parent)
    : TfrmRootDialog(parent),
      m_table(NewReportTable(this, QStringLiteral("suidbgReport"),
                             {{QStringLiteral("Name"), 156}, {QStringLiteral("System default"), 97}})),
      m_openDialog(fileDialog(this, QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen)),
      m_saveDialog(fileDialog(this, QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave))
{
    setWindowTitle(QStringLiteral("Design"));
    const TvxActions &a = tvxAction();
    auto *buttons = new QGridLayout;
    // Ties a button to a shared action: the click triggers the action and the action runs the
    // method, so another trigger of the same action takes the same path. The button follows the
    // action's enabled state whenever the action reports a change.
    const auto put = [this, buttons](QAction *action, const QString &caption, const char *name, int row, int column,
                                     void (TfrmReportDesign::*run)()) {
        action->setText(caption);
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
        connect(action, &QAction::triggered, this, run);
        buttons->addWidget(button, row, column);
    };
    put(a.bAdd, QStringLiteral("Add"), "suibtAdd", 0, 0, &TfrmReportDesign::Add);
    put(a.bEdit, QStringLiteral("Modify"), "suibtModify", 0, 1, &TfrmReportDesign::Modify);
    put(a.bOtherA, QStringLiteral("Rename"), "suibtRename", 0, 2, &TfrmReportDesign::Rename);
    put(a.bDeleteOrder, QStringLiteral("Delete"), "suibtDelete", 0, 3, &TfrmReportDesign::Delete);
    put(a.bExport, QStringLiteral("Export"), "suibtExport", 1, 0, &TfrmReportDesign::Export);
    put(a.bOtherB, QStringLiteral("Import"), "suibtImport", 1, 1, &TfrmReportDesign::Import);
    put(a.bQuit, QStringLiteral("Exit"), "suibtExit", 1, 3, &TfrmReportDesign::quit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(340, 380);
}

void TfrmReportDesign::quit() { close(); }

// Copies only the names of data sets, fields and variables, so `data` need not outlive the call.
// Both lists are emptied first, which lets a second call replace the earlier names. A data set
// that is not found is still offered, with no fields; the variables are sorted by name.
void TfrmReportDesign::setReportData(const report::ReportData &data)
{
    m_sources.clear();
    for (const QString &name : data.dataSetNames())
        m_sources.append({name, data.dataSet(name) ? data.dataSet(name)->fieldNames() : QStringList()});
    m_variables.clear();
    for (const report::ReportData::Variable &variable : data.variables())
        m_variables.append(variable.name);
    m_variables.sort();
}

void TfrmReportDesign::IniForm()
{
    TfrmRootDialog::IniForm();
    refresh();
}

// The pointer leads into m_rows and is valid only until refresh replaces that list. Callers
// therefore copy the number they need before they open a dialog or read the list again. Null when
// no line is current.
const ReportTemplateRow *TfrmReportDesign::currentRow() const
{
    const int row = m_table->currentRow();
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

void TfrmReportDesign::refresh(std::optional<int> reportNo)
{
    // The place must be read before ShowReportRows, which makes the first line current.
    const int place = m_table->currentRow();
    m_rows = ReadModuleReports(m_module);
    ShowReportRows(*m_table, m_rows, QStringLiteral("Yes"), QStringLiteral("No"));
    int current = std::min(place, int(m_rows.size()) - 1);
    // Without a number the loop ends at once; a number that is not in the list leaves the place
    // worked out above.
    for (int r = 0; reportNo && r < m_rows.size(); ++r)
        if (m_rows[r].reportNo == *reportNo)
            current = r;
    if (current >= 0)
        m_table->setCurrentCell(current, 0);
}

// A failed load shows its error and leaves m_report as it was, so callers must stop on false.
bool TfrmReportDesign::loadTemplate(int reportNo)
{
    auto stored = LoadStoredReport(DMFM().PADOConnetion1(), reportNo);
    if (!stored) {
        ShowErrorBox(stored.error());
        return false;
    }
    m_report = std::move(stored->report);
    return true;
}

void TfrmReportDesign::Add()
{
    // Adding needs no listed row, unlike Modify or Delete, so it has to check for a connection
    // itself.
    if (!DMFM().hasConnection())
        return;
    QString name;
    {
        // The block destroys this dialog before the next one opens; the name is copied out because
        // ReptName returns a reference into the dialog.
        TfrmRepNameInPut input(this);
        input.exec();
        name = input.ReptName();
    }
    if (name.isEmpty())
        return;
    QString model;
    {
        TfrmReptModel models(this);
        models.setModuleModel(m_module);
        models.exec();
        model = models.RReptNo();
    }
    // Stays unset when no model was chosen: nothing is written yet, and the designer's first save
    // creates the row.
    std::optional<int> row;
    if (!model.isEmpty()) {
        if (!loadTemplate(model.toInt()))
            return;
        // The new row is written at once; its template comes with the designer's first save.
        const auto added = SaveReportDesign(DMFM().PADOConnetion1(), std::nullopt, m_module, name, {});
        if (!added) {
            ShowErrorBox(added.error());
            return;
        }
        row = *added;
        // Lists the new row and makes it current before the designer covers the window.
        refresh(row);
    }
    design(row, name);
}

void TfrmReportDesign::Modify()
{
    const ReportTemplateRow *row = currentRow();
    // The checks run from left to right, so a template is loaded only for a current row that has a
    // name. Both values are passed to design by value, since a save in the designer refreshes
    // m_rows.
    if (!row || row->reportName.isEmpty() || !loadTemplate(row->reportNo))
        return;
    design(row->reportNo, row->reportName);
}

void TfrmReportDesign::design(std::optional<int> row, QString name)
{
    report::ReportDesigner designer(this);
    designer.setObjectName(QStringLiteral("frDesigner1"));
    designer.setReport(m_report);
    designer.setReportName(name);
    designer.setDataSources(m_sources);
    designer.setVariables(m_variables);
    // `row` is captured by reference so that the first save can tell the later ones which row to
    // write. Starting unset, a first save that returns 57 sets row to 57, and the second save
    // updates 57 instead of adding another row. The reference stays valid because exec() below
    // does not return before the designer closes.
    designer.setSaveHandler([this, &row, name](const report::ReportTemplate &report) -> Status {
        const auto written = SaveReportDesign(DMFM().PADOConnetion1(), row, m_module, name, report);
        // On failure neither the row number nor m_report changes, and the designer receives the
        // error.
        if (!written)
            return Status::failure(written.error());
        row = *written;
        m_report = report;
        refresh(row);
        return {};
    });
    designer.exec();
}

void TfrmReportDesign::Rename()
{
    const ReportTemplateRow *row = currentRow();
    if (!row)
        return;
    // Shipped templates are turned away before a new name is asked for.
    if (row->isSystem()) {
        showHint(RenameSystemReportText);
        return;
    }
    // Copied now because `row` points into m_rows, which the refresh below replaces.
    const int reportNo = row->reportNo;
    QString newName;
    {
        TfrmUpdateRptName input(this);
        input.exec();
        newName = input.strNewName();
    }
    // Empty after Cancel and also after OK on an empty field; both leave the template as it is.
    if (newName.isEmpty())
        return;
    if (const Status renamed = RenameReport(DMFM().PADOConnetion1(), reportNo, newName); !renamed)
        ShowErrorBox(renamed.error());
    // Runs after a failed rename too, so the list shows what is stored; the number keeps the same
    // template current even if its place has changed.
    refresh(reportNo);
}

void TfrmReportDesign::Delete()
{
    const ReportTemplateRow *row = currentRow();
    if (!row)
        return;
    if (row->isSystem()) {
        showHint(DeleteSystemReportText);
        return;
    }
    const int reportNo = row->reportNo;
    const Message question{QStringLiteral("Hint"), QStringLiteral("Are you sure to delete this model? "),
                           MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::Yes};
    if (ShowMessage(question) != MessageAnswer::Yes)
        return;
    if (const Status deleted = DeleteReport(DMFM().PADOConnetion1(), reportNo); !deleted)
        ShowErrorBox(deleted.error());
    // No number is given since the row is gone: the line that moved up into its place becomes
    // current, or the last one.
    refresh();
}

void TfrmReportDesign::Export()
{
    const ReportTemplateRow *row = currentRow();
    if (!row)
        return;
    const int reportNo = row->reportNo;
    // Proposes the template's own name as the file name.
    m_saveDialog->selectFile(row->reportName);
    const QString chosen = chosenFile(*m_saveDialog);
    if (chosen.isEmpty())
        return;
    // Exports the stored template by its number; m_report plays no part here.
    if (const Status exported = ExportReport(DMFM().PADOConnetion1(), reportNo, ReportExportFileName(chosen)); !exported) {
        ShowErrorBox(exported.error());
        return;
    }
    ShowHintBox(QStringLiteral("Export succeed!"));
}

void TfrmReportDesign::Import()
{
    if (!DMFM().hasConnection())
        return;
    const QString chosen = chosenFile(*m_openDialog);
    if (chosen.isEmpty())
        return;
    const auto imported = ImportReport(DMFM().PADOConnetion1(), m_module, chosen);
    if (!imported) {
        ShowErrorBox(imported.error());
        return;
    }
    // The import returns the number of the new row, which becomes the current line.
    refresh(*imported);
}

} // namespace tvx::frame
