/*
 * Edits the list of schema versions and starts the build of an upgrade package from the book.
 * IniForm() loads the versions into m_versions, which the grid and, through m_binding, the three
 * script memos show together, so moving in the grid changes the texts. New, changed and deleted
 * versions stay in that set until SaveVersions() or BuildPackage() writes them through the
 * connection. The editors start read-only, are opened by ModifyVersions() and close again after a
 * successful save.
 */
#include "backoffice/frame/forms/admin/TfrmCreateUpgrade.h"

#include "backoffice/frame/forms/admin/TfrmVesionInput.h"
#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/forms/rights/SystemAdminOnly.h"
#include "backoffice/frame/routines/books/UpgradePackage.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tvx::frame {

TfrmCreateUpgrade::TfrmCreateUpgrade(QWidget *parent)
    : TfrmRootDialog(parent), m_binding(new RecordBinding(this)), m_grid(new grid::DataGrid(this)),
      m_status(new QLabel(this)), m_progress(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("制作升级文件"));
    m_grid->setObjectName(QStringLiteral("dbgUpgrade"));
    m_grid->setRowSelect(true);
    m_grid->setColumns({{QStringLiteral("UpgradeDate"), QStringLiteral("升级日期"), 140},
                        {QStringLiteral("CurrVersion"), QStringLiteral("版本号"), 80}});
    // Grid and binding keep a pointer to this member, so IniForm() can later assign new contents
    // to it without attaching them again.
    m_grid->setDataSet(&m_versions);

    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgcScripts"));
    const struct {
        const char *caption;
        const char *objectName;
        const char *field;
    } memos[] = {{"升级说明", "memDescription", "Description"},
                 {"存储过程、视图SQL", "memProceViewSQL", "ProceViewSQL"},
                 {"表、字段SQL", "memTableSQL", "TableSQL"}};
    m_binding->setDataSet(&m_versions);
    // Each row of the table gives one tab: caption, object name and bound field. The captions hold
    // Chinese text and need fromUtf8; the names are plain ASCII, for which fromLatin1 is enough.
    for (const auto &m : memos) {
        auto *memo = new QPlainTextEdit(pages);
        memo->setObjectName(QString::fromLatin1(m.objectName));
        pages->addTab(memo, QString::fromUtf8(m.caption));
        m_binding->bind(memo, QString::fromLatin1(m.field));
        m_memos << memo;
    }

    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_progress->setObjectName(QStringLiteral("pbBuild"));
    m_progress->setRange(0, 100);
    m_progress->hide();

    // Takes the command as a member pointer, so each button below is tied to its method in the
    // line that places it.
    const auto button = [this](const QString &caption, const char *objectName, void (TfrmCreateUpgrade::*run)()) {
        QPushButton *b = DialogButton(caption, objectName, this);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    QPushButton *quit = DialogButton(QStringLiteral("退出"), "btnQuit", this);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_grid);
    splitter->addWidget(pages);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(new QLabel(QStringLiteral("制作说明：\n2、制作升级程序前可将SQL语句写好放入Temp目录下\n"
                                                "3、对已经升级的版本尽量不要修改与删除"),
                                 this));
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addLayout(ButtonRow({button(QStringLiteral("新升级"), "btnNew", &TfrmCreateUpgrade::NewVersion),
                                 button(QStringLiteral("修改"), "btnModify", &TfrmCreateUpgrade::ModifyVersions),
                                 button(QStringLiteral("删除"), "btnDelete", &TfrmCreateUpgrade::DeleteVersion),
                                 button(QStringLiteral("保存"), "btnSave", &TfrmCreateUpgrade::SaveVersions),
                                 button(QStringLiteral("开始制作升级程序"), "btnBuild", &TfrmCreateUpgrade::BuildPackage),
                                 quit}));
    setEditable(false);
    resize(900, 600);
}

// m_versions is a member and dies before the QWidget base deletes the child grid and binding.
// Detaching them here keeps them from reaching a destroyed data set during their own destruction.
TfrmCreateUpgrade::~TfrmCreateUpgrade()
{
    m_binding->setDataSet(nullptr);
    m_grid->setDataSet(nullptr);
}

void TfrmCreateUpgrade::IniForm()
{
    TfrmRootDialog::IniForm();
    // The view right is tested first, and the administrator test is reached only when that one
    // passes. A refusal by either leaves the list empty.
    if (OpNoViewRight() || !AdmitSystemAdminOnly(*this))
        return;
    auto versions = OpenUpgradeVersions(DMFM().PADOConnetion1());
    if (!versions) {
        ShowErrorBox(versions.error());
        return;
    }
    m_versions = std::move(*versions);
    // Puts the cursor on the last row, so the memos open with that version's texts.
    m_versions.last();
    m_status->clear();
}

// Switches the grid and all memos together, so a version's row and its scripts are locked or open
// as one.
void TfrmCreateUpgrade::setEditable(bool editable)
{
    m_grid->setReadOnly(!editable);
    for (QPlainTextEdit *memo : m_memos)
        memo->setReadOnly(!editable);
}

void TfrmCreateUpgrade::NewVersion()
{
    TfrmVesionInput input(LatestUpgradeVersion(m_versions), this);
    input.exec();
    // The dialog's own flag decides, not the result of exec(): it is set only after the number has
    // passed the check, so closing the window in another way adds nothing.
    if (!input.blnSave())
        return;
    if (Status st = AppendUpgradeVersion(m_versions, DMFM().PADOConnetion1(), input.fltVersion(), input.dtDate()); !st)
        ShowErrorBox(st.error());
}

void TfrmCreateUpgrade::ModifyVersions() { setEditable(true); }

void TfrmCreateUpgrade::DeleteVersion()
{
    // Without a current row, as in an empty list, there is nothing to ask about.
    if (m_versions.currentRow() < 0)
        return;
    if (AskYesNo(QStringLiteral("提示"), QStringLiteral("确认要删除该次升级版本吗？")))
        m_versions.deleteCurrent();
}

void TfrmCreateUpgrade::SaveVersions()
{
    // On failure the editors keep their state and the changes stay in m_versions, so the operator
    // can correct them and save again. Only a success locks the editors.
    if (Status st = SaveUpgradeVersions(m_versions, DMFM().PADOConnetion1()); !st) {
        ShowHintBox(QStringLiteral("保存失败！\n") + st.error());
        return;
    }
    ShowHintBox(QStringLiteral("保存成功！"));
    setEditable(false);
}

void TfrmCreateUpgrade::BuildPackage()
{
    db::Connection &connection = DMFM().PADOConnetion1();
    // The build is given the connection and not m_versions, so edits held only in memory have to
    // be written to the book before they can be part of the package.
    if (m_versions.hasChanges()) {
        if (Status saved = SaveUpgradeVersions(m_versions, connection); saved)
            setEditable(false);
        else
            ShowHintBox(QStringLiteral("保存时失败！\n") + saved.error());
    }
    if (!AskYesNo(QStringLiteral("提示"), QStringLiteral("制作前必须先将本帐套数据全部重建，\n是否已经全部清空？")))
        return;
    // Reset before showing, or the bar would appear with the value of an earlier build.
    m_progress->setValue(0);
    m_progress->show();
    // The build blocks the UI thread until it returns. Both callbacks therefore use repaint(),
    // since ordinary updates would wait until the whole build is over.
    const Result<Logged> built = BuildUpgradePackage(
        connection, DMFM().server(), context(), QCoreApplication::applicationFilePath(), currentMessagePresenter(),
        [this](const QString &text) {
            m_status->setText(text);
            m_status->repaint();
        },
        [this](int percent) {
            m_progress->setValue(percent);
            m_progress->repaint();
        });
    // A failed build has told its failure in the words of its step.
    if (built)
        ShowLogFailure(built->log);
    // Reached after success and failure alike, so the bar does not stay behind.
    m_progress->hide();
}

} // namespace tvx::frame
