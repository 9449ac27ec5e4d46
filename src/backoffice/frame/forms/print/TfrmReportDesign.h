#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/routines/printing/ReportTemplates.h"
#include "platform/report/widgets/designer/ReportDesigner.h"

#include <optional>

class QFileDialog;
class QTableWidget;

namespace tvx::report {
class ReportData;
}

namespace tvx::frame {

// The print-template manager of one module: lists its templates and adds (from a model),
// designs, renames, deletes, exports and imports them. Every change is written to XTReport
// at once; shipped templates may be designed but keep their names and stay.
class TfrmReportDesign : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmReportDesign(QWidget *parent = nullptr);

    const QString &PrintModule() const { return m_module; }
    void setPrintModule(const QString &moduleNo) { m_module = moduleNo; }
    // The printing window's data sets and variables, offered in the designer.
    void setReportData(const report::ReportData &data);

    QTableWidget *suidbgReport() const { return m_table; }
    QFileDialog *OpenDialog1() const { return m_openDialog; }
    QFileDialog *SaveDialog1() const { return m_saveDialog; }

    void IniForm() override;

    void Add();
    void Modify();
    void Rename();
    void Delete();
    void Export();
    void Import();

private:
    void quit();
    const ReportTemplateRow *currentRow() const;
    // Reads the list again and makes the row `reportNo` current, else the row at the same place.
    void refresh(std::optional<int> reportNo = std::nullopt);
    bool loadTemplate(int reportNo);
    // Opens the designer on frReport1; its saves go to `row`, the first into a new row when
    // there is none.
    void design(std::optional<int> row, QString name);

    QString m_module;
    QList<report::ReportDesigner::DataSource> m_sources;
    QStringList m_variables;
    QList<ReportTemplateRow> m_rows;
    // The template the designer opens next: the last one loaded in this dialog.
    report::ReportTemplate m_report;
    QTableWidget *m_table;
    QFileDialog *m_openDialog;
    QFileDialog *m_saveDialog;
};

} // namespace tvx::frame
