/*
 * Adds a collapsible search row for code and name to a list window. The constructor puts the panel
 * into the list's layout and a toggle action on its toolbar. Search turns the filled boxes into
 * conditions, joins them and has the list reopen with the result. The panel is a child of the
 * list, so the list reference it keeps stays valid during its life.
 */
#include "backoffice/masterdata/forms/parties/QuickSearchPanel.h"

#include "backoffice/frame/forms/data/ListConditions.h"
#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace tvx::masterdata {

QuickSearchPanel::QuickSearchPanel(frame::TfrmRootBaseInfo &list, QString codeField, QString nameField)
    : QWidget(&list), m_list(list), m_codeField(std::move(codeField)), m_nameField(std::move(nameField)),
      m_code(new QLineEdit(this)), m_name(new QLineEdit(this))
{
    setObjectName(QStringLiteral("pnlQuickSearch"));
    m_code->setObjectName(QStringLiteral("edtQuickCode"));
    m_name->setObjectName(QStringLiteral("edtQuickName"));
    auto *search = new QPushButton(QStringLiteral("Search"), this);
    search->setObjectName(QStringLiteral("btnQuickSearch"));
    // Inside a dialog a push button is auto-default, and Enter could then press it unasked.
    search->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, &QuickSearchPanel::Search);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(new QLabel(QStringLiteral("Code"), this));
    row->addWidget(m_code);
    row->addWidget(new QLabel(QStringLiteral("Name"), this));
    row->addWidget(m_name);
    row->addWidget(search);
    row->addStretch();
    hide();

    // The list must already have its box layout when the panel is created. The panel becomes the
    // second item, directly after the first.
    if (auto *layout = qobject_cast<QBoxLayout *>(list.layout()))
        layout->insertWidget(1, this);
    QAction *toggle = list.suitbHead()->addAction(QStringLiteral("Quickly Search"));
    toggle->setObjectName(QStringLiteral("actQuickSearch"));
    // The action only shows or hides the panel. Typed text and the rows found stay as they are.
    connect(toggle, &QAction::triggered, this, [this] { setVisible(!isVisible()); });
}

void QuickSearchPanel::Search()
{
    if (!frame::DMFM().hasConnection())
        return;
    // The dialect is passed along because the contains test is written for the database in use. It
    // comes from the connection, hence the check above.
    const db::Dialect &dialect = frame::DMFM().PADOConnetion1().dialect();
    QList<frame::SqlCondition> parts;
    // A blank box adds no condition, so filling in only the code searches by code alone. The two
    // parts use different parameter names, QuickCode and QuickName, so that both values can stand
    // in one joined condition.
    if (const QString code = m_code->text().trimmed(); !code.isEmpty())
        parts << frame::ContainsCondition(dialect, m_codeField, code, QStringLiteral("QuickCode"));
    if (const QString name = m_name->text().trimmed(); !name.isEmpty())
        parts << frame::ContainsCondition(dialect, m_nameField, name, QStringLiteral("QuickName"));
    const Result<frame::SqlCondition> condition = frame::JoinConditions(parts);
    if (!condition) {
        frame::ShowErrorBox(condition.error());
        return;
    }
    // The cursor moves to the first record only if the list was really reopened.
    if (m_list.OpenList(*condition))
        m_list.dtsBaseData().first();
}

} // namespace tvx::masterdata
