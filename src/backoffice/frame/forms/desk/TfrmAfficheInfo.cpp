/*
 * Ties together the notice list, a read-only detail pane and the edit window. Changes in the
 * list's data set reach showDetail through DetailFollower, so the pane needs no refresh calls from
 * elsewhere. The modify and delete actions first pass through mayChange and only then reach the
 * base class's Modify and Delete.
 */
#include "backoffice/frame/forms/desk/TfrmAfficheInfo.h"

#include "backoffice/frame/forms/desk/ListOpening.h"
#include "backoffice/frame/forms/desk/TfrmAfficheEdit.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/ValueCompare.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>

namespace tvx::frame {

// Shows the selected notice whenever the list's current row or rows change.
class TfrmAfficheInfo::DetailFollower : public db::DataSetObserver {
public:
    // Keeps a plain reference to the window, which owns this observer through m_follower and so
    // outlives it.
    explicit DetailFollower(TfrmAfficheInfo &list) : m_list(list) {}
    void dataSetReset() override { m_list.showDetail(); }
    void rowChanged(int) override { m_list.showDetail(); }
    void currentRowChanged(int) override { m_list.showDetail(); }

private:
    TfrmAfficheInfo &m_list;
};

TfrmAfficheInfo::TfrmAfficheInfo(QWidget *parent)
    : TfrmRootBaseInfo(parent), m_editor(new TfrmAfficheEdit(this)), m_date(new QLabel(this)),
      m_man(new QLabel(this)), m_subject(new QLabel(this)), m_content(new QPlainTextEdit(this)),
      m_follower(std::make_unique<DetailFollower>(*this))
{
    setWindowTitle(QStringLiteral("Bulletin Board"));
    setMTableName(QStringLiteral("FZAffiche"));
    setMDataSQL(QStringLiteral("SQLFZAffiche"));
    setBTableKey(QStringLiteral("AfficheNo"));
    setRootSetForm(m_editor);

    // The list window's own change and delete give way to the publisher's checks.
    const TvxActions &a = tvxAction();
    // Without these disconnects one click would run both slots, and the base one would act without
    // asking mayChange.
    disconnect(a.bEdit, &QAction::triggered, this, nullptr);
    disconnect(a.bDeleteOrder, &QAction::triggered, this, nullptr);
    connect(a.bEdit, &QAction::triggered, this, &TfrmAfficheInfo::bEditExecute);
    connect(a.bDeleteOrder, &QAction::triggered, this, &TfrmAfficheInfo::bDeleteOrderExecute);

    m_date->setObjectName(QStringLiteral("lblAfficheDate"));
    m_man->setObjectName(QStringLiteral("lblAfficheMan"));
    m_subject->setObjectName(QStringLiteral("lblAfficheSubject"));
    m_subject->setWordWrap(true);
    m_content->setObjectName(QStringLiteral("memAfficheContent"));
    m_content->setReadOnly(true);
    auto *detail = new QWidget(this);
    detail->setObjectName(QStringLiteral("pnlDetail"));
    auto *form = new QFormLayout(detail);
    form->addRow(QStringLiteral("Bulletin Date"), m_date);
    form->addRow(QStringLiteral("Bulletin Person"), m_man);
    form->addRow(QStringLiteral("Them"), m_subject);
    form->addRow(QStringLiteral("Contents"), m_content);
    // The pane joins the list only if the grid sits directly in a splitter, so moving the grid
    // into another container would leave the pane out of the layout.
    if (auto *splitter = qobject_cast<QSplitter *>(dbgBaseInfo()->parentWidget())) {
        splitter->addWidget(detail);
        splitter->setStretchFactor(splitter->indexOf(detail), 0);
    }
    // Registered last, when the labels and the text box that showDetail fills already exist.
    dtsBaseData().addObserver(m_follower.get());
}

// The destructor body runs before the members are destroyed, so the data set drops its pointer
// while the observer still exists.
TfrmAfficheInfo::~TfrmAfficheInfo() { dtsBaseData().removeObserver(m_follower.get()); }

// The fixed condition is empty: notices are not limited by operator, only by a hand-over condition
// if there is one.
void TfrmAfficheInfo::IniForm() { IniListWithCondition(*this, {}); }

void TfrmAfficheInfo::showDetail()
{
    const db::DataSet &rows = dtsBaseData();
    // Two cases clear the pane: no current row, and a data set without the key field, as when no
    // rows have been opened.
    const bool shown = rows.currentRow() >= 0 && rows.hasField(QStringLiteral("AfficheNo"));
    // An empty or unconvertible date gives no value and leaves the label blank. A time of day is
    // dropped: 2024-03-05 14:30 shows as 2024-03-05.
    const auto date = shown ? db::valueForField(rows.value(QStringLiteral("AfficheDate")), QMetaType::QDate)
                            : std::nullopt;
    m_date->setText(date ? date->toDate().toString(QStringLiteral("yyyy-MM-dd")) : QString());
    m_man->setText(shown ? rows.text(QStringLiteral("AfficheMan")) : QString());
    m_subject->setText(shown ? rows.text(QStringLiteral("AfficheSubject")) : QString());
    m_content->setPlainText(shown ? rows.text(QStringLiteral("AfficheContent")) : QString());
}

// Decides on the current row alone. It returns false silently when there is no row, no notice
// number or no connection, shows the error when the administrator lookup fails, and shows
// `refusal` only when the operator is known to lack the right.
bool TfrmAfficheInfo::mayChange(const QString &refusal)
{
    const db::DataSet &rows = dtsBaseData();
    if (rows.currentRow() < 0 || rows.text(QStringLiteral("AfficheNo")).isEmpty() || !DMFM().hasConnection())
        return false;
    const LoginContext &login = context();
    // The administrator is looked up by user code, whereas the publisher is matched by user number
    // below; the two are not interchangeable.
    const Result<bool> admin = IsSystemAdmin(DMFM().PADOConnetion1(), login.CurrentUserCode);
    if (!admin) {
        ShowErrorBox(admin.error());
        return false;
    }
    // The empty check keeps an operator without a number from matching a notice whose UserNo is
    // empty too. Numbers are compared as text, so "007" and "7" are different publishers.
    if (*admin || (!login.CurrentUserNo.isEmpty() && rows.text(QStringLiteral("UserNo")) == login.CurrentUserNo))
        return true;
    ShowHintBox(refusal);
    return false;
}

void TfrmAfficheInfo::bEditExecute()
{
    if (mayChange(QStringLiteral("only the person who proclaimed can modify it!")))
        Modify();
}

void TfrmAfficheInfo::bDeleteOrderExecute()
{
    if (mayChange(QStringLiteral("only the person who proclaimed can delete it!")))
        Delete();
}

} // namespace tvx::frame
