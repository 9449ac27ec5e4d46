/*
 * Lets the operator pick one template of a module and returns its number as text. The caller sets
 * the module before IniForm reads the list, runs the dialog and then reads the choice. OK and a
 * double click share one slot that stores the current row's number, while Cancel only closes.
 */
#include "backoffice/frame/forms/print/TfrmReptModel.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/print/ReportTemplateTable.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tvx::frame {

TfrmReptModel::TfrmReptModel(QWidget *parent)
    : TfrmRootDialog(parent),
      m_table(NewReportTable(this, QStringLiteral("suidbgModel"),
                             {{QStringLiteral("报表名称"), 142}, {QStringLiteral("是否系统默认"), 78}}))
{
    setWindowTitle(QStringLiteral("选择模板"));
    auto *ok = new QPushButton(QStringLiteral("确  定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = new QPushButton(QStringLiteral("取  消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &TfrmReptModel::ok);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &TfrmReptModel::ok);
    connect(cancel, &QPushButton::clicked, this, &TfrmReptModel::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(ButtonRow({ok, cancel}));
    resize(300, 320);
}

void TfrmReptModel::IniForm()
{
    TfrmRootDialog::IniForm();
    // Cancel goes straight to reject() and does not touch the choice, so it must be emptied here
    // for Cancel to mean that nothing was chosen.
    m_chosen.clear();
    m_rows = ReadModuleReports(m_module);
    ShowReportRows(*m_table, m_rows, QStringLiteral("是"), QStringLiteral("否"));
}

void TfrmReptModel::ok()
{
    const int row = m_table->currentRow();
    // Number 12 becomes "12". Without a current row, as in an empty list, the dialog still closes
    // as accepted but the choice is empty.
    m_chosen = row >= 0 && row < m_rows.size() ? QString::number(m_rows[row].reportNo) : QString();
    accept();
}

} // namespace tvx::frame
