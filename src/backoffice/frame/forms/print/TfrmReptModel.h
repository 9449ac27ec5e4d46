#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/routines/printing/ReportTemplates.h"

class QTableWidget;

namespace tvx::frame {

// Picks the template of a module that a new template starts from.
class TfrmReptModel : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmReptModel(QWidget *parent = nullptr);

    const QString &ModuleModel() const { return m_module; }
    void setModuleModel(const QString &moduleNo) { m_module = moduleNo; }
    // The ReportNo of the chosen template; empty when none was chosen.
    const QString &RReptNo() const { return m_chosen; }
    QTableWidget *suidbgModel() const { return m_table; }

    void IniForm() override;

private:
    void ok();

    QString m_module;
    QString m_chosen;
    QList<ReportTemplateRow> m_rows;
    QTableWidget *m_table;
};

} // namespace tvx::frame
