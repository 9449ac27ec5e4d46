/*
 * Loads one record into m_record, lets the controls tied to it by m_binding edit it, and writes it
 * back. The opener's properties must be set before IniForm, which calls openRecord with them. A
 * click on Save proposes a code, runs CheckRecord and SaveRecord, then closes the form or starts
 * the next record with AddData. m_untouched holds the values the record started with, and done
 * compares against them before it lets unsaved input go.
 */
#include "backoffice/frame/forms/data/TfrmRootSet.h"

#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/base/TableChanges.h"
#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tvx::frame {

TfrmRootSet::TfrmRootSet(QWidget *parent)
    : TfrmRootDialog(parent), m_binding(new RecordBinding(this)), m_body(new QWidget(this)),
      m_save(new QPushButton(QStringLiteral("Save [F5]"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel [Esc]"), this)),
      m_continue(new QCheckBox(QStringLiteral("Go on adding"), this))
{
    m_body->setObjectName(QStringLiteral("pnlBody"));
    m_save->setObjectName(QStringLiteral("suibtSave"));
    m_cancel->setObjectName(QStringLiteral("suibtCancel"));
    m_continue->setObjectName(QStringLiteral("suichkContinue"));
    // Otherwise Enter in a field could press one of these buttons, as a dialog does with
    // auto-default buttons.
    for (QPushButton *b : {m_save, m_cancel})
        b->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, [this] { suibtSaveClick(); });
    // reject ends in done, which asks about unsaved input.
    connect(m_cancel, &QPushButton::clicked, this, &TfrmRootSet::reject);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto *buttons = new QHBoxLayout(bottom);
    buttons->addWidget(m_continue);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_body, 1);
    layout->addWidget(bottom);

    m_binding->setDataSet(&m_record);
}

// The binding is a child object and outlives the member m_record, so it is detached first.
TfrmRootSet::~TfrmRootSet() { m_binding->setDataSet(nullptr); }

void TfrmRootSet::LoadUserRights() {}

void TfrmRootSet::IniForm()
{
    TfrmRootDialog::IniForm();
    // RecordSaved speaks for this opening only.
    m_saved = false;
    const bool opened = openRecord();
    const bool editable = m_editFlag != EditFlagView;
    m_save->setEnabled(opened && editable);
    m_binding->setEditorsEnabled(editable);
    for (QCheckBox *box : m_body->findChildren<QCheckBox *>())
        box->setEnabled(editable);
}

bool TfrmRootSet::openRecord()
{
    // Emptied first, so that a failed opening does not leave the previous record in the form.
    m_record = db::DataSet();
    if (!DMFM().hasConnection())
        return false;
    db::Connection &connection = DMFM().PADOConnetion1();
    const bool adding = m_editFlag == EditFlagAdd;
    if (!adding && !IsConditionFieldName(m_tableKey)) {
        ShowErrorBox(QStringLiteral("%1 is not a valid key field.").arg(m_tableKey));
        return false;
    }
    // For a new record, 1=2 matches no row: the query brings only the columns, and append() starts
    // a blank record on them. Otherwise key field X gives X = :RecordKey, with the key value bound
    // as a parameter.
    const QString condition = adding ? QStringLiteral("1=2") : m_tableKey + QStringLiteral(" = :RecordKey");
    const Result<QString> sql = FillSqlCondition(m_baseSQL, condition);
    if (!sql) {
        ShowErrorBox(sql.error());
        return false;
    }
    Result<db::DataSet> rows =
        connection.query(*sql, adding ? db::Params{} : db::Params{{QStringLiteral("RecordKey"), m_keyValue}});
    if (!rows) {
        ShowErrorBox(rows.error());
        return false;
    }
    m_record = std::move(*rows);
    if (adding)
        return m_record.append();
    if (m_record.isEmpty()) {
        ShowHintBox(QStringLiteral("The record has been deleted by another user."));
        return false;
    }
    return true;
}

RecordSaveResult TfrmRootSet::SaveRecord()
{
    if (!DMFM().hasConnection()) {
        RecordSaveResult r;
        r.failure = RecordSaveFailure::Database;
        r.error = QStringLiteral("There is no connection to the account book.");
        return r;
    }
    const bool adding = m_editFlag == EditFlagAdd;
    const RecordTarget target{m_tableName, m_tableKey, m_codeFieldName, adding,
                              ModuleCName().isEmpty() ? windowTitle() : ModuleCName(), m_newRecordKey};
    const RecordSaveResult result =
        frame::SaveRecord(DMFM().PADOConnetion1(), context(), target, m_record,
                          [this](db::Connection &connection, db::DataSet &record) {
                              return SaveInTransaction(connection, record);
                          });
    // Nothing in the editor's state has changed yet, so the operator can correct the record and
    // save again in the same mode.
    if (!result.ok())
        return result;
    // The record is already written, so a failed log entry is reported without turning the save
    // into a failure.
    ShowLogFailure(result.log);
    m_saved = true;
    // Must be set before RefreshData is emitted, because the owner's slot reads KeyValue() to find
    // the saved row.
    m_keyValue = result.key;
    // The new record exists now: saving it again changes it.
    if (adding)
        m_editFlag = EditFlagModify;
    emit RefreshData();
    TableChanges::announce(m_tableName, this);
    return result;
}

void TfrmRootSet::AddData()
{
    if (context().OrgDptNo.isEmpty()) {
        ShowHintBox(QStringLiteral("请先设置机构标志号！"));
        return;
    }
    m_keyValue.clear();
    // Copied out before clear() drops the row; with no current row the values are null.
    QList<QVariant> previous;
    for (int i = 0; i < m_record.fieldCount(); ++i)
        previous << (m_record.currentRow() >= 0 ? m_record.valueAt(m_record.currentRow(), i) : QVariant());
    m_record.clear();
    if (!m_record.append())
        return;
    // These fields stay blank in the copy, whatever the case of their names: after a record with
    // key 7 and name A, the next one starts with name A and no key.
    const QStringList fresh{m_tableKey, m_codeFieldName, QStringLiteral("DownLogNo")};
    for (int i = 0; i < m_record.fieldCount(); ++i) {
        const QString name = m_record.field(i).name;
        if (!fresh.contains(name, Qt::CaseInsensitive))
            m_record.setValue(name, previous.value(i));
    }
    // SaveRecord had switched to modifying; without this the next save would not be treated as a
    // new record.
    m_editFlag = EditFlagAdd;
}

bool TfrmRootSet::CheckRecord() { return true; }

Status TfrmRootSet::SaveInTransaction(db::Connection &, db::DataSet &) { return {}; }

void TfrmRootSet::suibtSaveClick()
{
    if (!m_save->isEnabled() || m_record.currentRow() < 0)
        return;
    // Done before CheckRecord, so that the checks see the proposed code.
    if (!m_codeFieldName.isEmpty() && m_newCodeLength > 0 && DMFM().hasConnection()) {
        if (Status s = ProposeRecordCode(DMFM().PADOConnetion1(), m_tableName, m_codeFieldName, m_newCodeLength,
                                         m_record);
            !s) {
            ShowErrorBox(s.error());
            return;
        }
    }
    if (!CheckRecord())
        return;
    const RecordSaveResult result = SaveRecord();
    if (!result.ok()) {
        ShowErrorBox(result.failure == RecordSaveFailure::DuplicateCode
                         ? m_saveFailedText + QLatin1Char('\n') + result.code
                         : result.error);
        focusCode();
        return;
    }
    ShowHintBox(QStringLiteral("Saving the data has succeeded!"));
    if (m_continue->isChecked()) {
        AddData();
        // The copied values become the new starting state, so cancelling right away asks nothing.
        rememberUntouched();
        focusCode();
    } else {
        accept();
    }
}

void TfrmRootSet::focusCode() { focusField(m_codeFieldName); }

// Climbs from the editor to the form. Where the parent is a stacked widget, w is one of its pages
// and is brought to the front; the climb then goes on, so nested tabs open too. A field without an
// editor is ignored.
void TfrmRootSet::focusField(const QString &field)
{
    QWidget *editor = m_binding->editorOf(field);
    if (!editor)
        return;
    for (QWidget *w = editor; w && w != this; w = w->parentWidget()) {
        auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!pages)
            continue;
        // A tab widget's pages sit in its own stack; its tab bar follows only the tab widget.
        if (auto *tabs = qobject_cast<QTabWidget *>(pages->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            pages->setCurrentWidget(w);
    }
    editor->setFocus();
}

void TfrmRootSet::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window. Taking a new snapshot then would pass typed changes off as untouched.
    const bool opening = !event->spontaneous();
    TfrmRootDialog::showEvent(event);
    if (!opening)
        return;
    rememberUntouched();
    focusFirstEditor();
}

void TfrmRootSet::rememberUntouched()
{
    m_untouched.clear();
    const int row = m_record.currentRow();
    for (int i = 0; row >= 0 && i < m_record.fieldCount(); ++i)
        m_untouched << m_record.valueAt(row, i);
}

void TfrmRootSet::focusFirstEditor()
{
    // The tab order is the order the operator fills the form in.
    for (QWidget *w = m_body->nextInFocusChain(); w && w != m_body; w = w->nextInFocusChain()) {
        // The focus chain runs in a ring through the whole window, so widgets outside the body are
        // skipped. isVisibleTo leaves out controls on tab pages that are not in front.
        if (!m_body->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(this) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(w); line && line->isReadOnly())
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

bool TfrmRootSet::hasPendingRecord() const
{
    const int row = m_record.currentRow();
    if (row < 0 || m_record.state() == db::DataSetState::Browse)
        return false;
    // A value typed and deleted again leaves an empty text where a null was: no change.
    const auto blank = [](const QVariant &v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); };
    // Null before and empty text now is no change, while "5" before and empty text now is one.
    for (int i = 0; i < m_record.fieldCount(); ++i) {
        const QVariant now = m_record.valueAt(row, i);
        const QVariant before = m_untouched.value(i);
        if (!(blank(now) && blank(before)) && now != before)
            return true;
    }
    return false;
}

void TfrmRootSet::done(int result)
{
    if (result != Accepted && hasPendingRecord()) {
        const Message question{QStringLiteral("Hint"), QStringLiteral("The data haven't been saved .,are you sure to exit?"),
                               MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No};
        // Returning without the base call keeps the form open with its input.
        if (ShowMessage(question) != MessageAnswer::Yes)
            return;
        m_record.cancel();
    }
    TfrmRootDialog::done(result);
}

bool TfrmRootSet::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    if (TfrmRootDialog::FormKeyDown(event, focus))
        return true;
    if (event->key() != Qt::Key_F5)
        return false;
    // F5 takes the same path as the mouse, and counts as handled even while Save is disabled.
    if (m_save->isEnabled())
        m_save->click();
    return true;
}

} // namespace tvx::frame
