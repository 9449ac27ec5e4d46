/*
 * Edits one memo. The contents and the finished flag are bound to the record, but the two date and
 * time pairs are not: IniForm splits the stored stamps into the four editors, and CheckRecord
 * joins them again and puts them into the record. A field added to those pairs therefore needs
 * code in both places.
 */
#include "backoffice/frame/forms/desk/TfrmFZMemoryEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/routines/common/InputChecks.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/ValueCompare.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

namespace tvx::frame {

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss");

// The layout makes both editors children of the new box, whatever parent they were built with, so
// they are destroyed with it.
QWidget *pair(QWidget *date, QWidget *time, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(date);
    row->addWidget(time);
    return box;
}

// A typed time: empty is midnight; hours and minutes with or without seconds.
std::optional<QTime> typedTime(const QString &text)
{
    const QString t = text.trimmed();
    // Blank text is a valid answer, unlike the empty optional returned at the end, so a memo can
    // be given an execution date alone.
    if (t.isEmpty())
        return QTime(0, 0);
    // The longer format is tried first. "9:05" fails it, matches the second and becomes 09:05:00;
    // "25:00" fails both and gives no time.
    for (const char *format : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

} // namespace

// The execution date and time are line edits because those can stay empty. A QDateEdit holds some
// date at all times, so it could not show that none has been entered.
TfrmFZMemoryEdit::TfrmFZMemoryEdit(QWidget *parent)
    : TfrmRootSet(parent), m_inputDate(new QDateEdit(this)), m_inputTime(new QTimeEdit(this)),
      m_executeDate(new QLineEdit(this)), m_executeTime(new QLineEdit(this)), m_content(new QPlainTextEdit(this)),
      m_finished(new QCheckBox(QStringLiteral("Finishied"), this))
{
    setWindowTitle(QStringLiteral("Personal Memorandum edit"));
    m_inputDate->setObjectName(QStringLiteral("dtInputDate"));
    m_inputDate->setDisplayFormat(DateFormat);
    m_inputDate->setCalendarPopup(true);
    m_inputTime->setObjectName(QStringLiteral("dtInputTime"));
    m_inputTime->setDisplayFormat(TimeFormat);
    m_executeDate->setObjectName(QStringLiteral("dtExcuteDate"));
    m_executeDate->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    m_executeTime->setObjectName(QStringLiteral("dtExcuteTime"));
    m_executeTime->setPlaceholderText(QStringLiteral("hh:nn:ss"));
    m_content->setObjectName(QStringLiteral("memContent"));
    m_finished->setObjectName(QStringLiteral("chkFinished"));

    auto *form = new QFormLayout(pnlBody());
    form->addRow(QStringLiteral("Input time"), pair(m_inputDate, m_inputTime, this));
    form->addRow(QStringLiteral("Execution time"), pair(m_executeDate, m_executeTime, this));
    form->addRow(QStringLiteral("Contents"), m_content);
    form->addRow(QString(), m_finished);
    dsBaseInfo().bind(m_content, QStringLiteral("MemoryContent"));
    dsBaseInfo().bind(m_finished, QStringLiteral("ExcuteFlag"));
    suichkContinue()->hide();
    resize(460, 340);
}

void TfrmFZMemoryEdit::IniForm()
{
    TfrmRootSet::IniForm();
    db::DataSet &record = dtsBaseInfo();
    const bool editable = EditFlag() != EditFlagView;
    // These four have no binding to the record, so they are switched here according to the edit
    // mode.
    for (QWidget *w : std::initializer_list<QWidget *>{m_inputDate, m_inputTime, m_executeDate, m_executeTime})
        w->setEnabled(editable);
    // Without a current row there is no record to fill or read, so the editors are left as they
    // are.
    if (record.currentRow() < 0)
        return;
    if (EditFlag() == EditFlagAdd) {
        const Result<QDateTime> now = GetServerTime(DMFM().PADOConnetion1());
        const LoginContext &login = context();
        // The memo list selects on UserNo, so a memo saved without it would not show up for its
        // owner.
        record.setValue(QStringLiteral("UserNo"), login.CurrentUserNo);
        record.setValue(QStringLiteral("Operator"), login.CurrentUserName);
        // A new memo starts unfinished; the check box is bound to this same field.
        record.setValue(QStringLiteral("ExcuteFlag"), 0);
        const QDateTime entered = now ? *now : QDateTime();
        m_inputDate->setDate(entered.date());
        m_inputTime->setTime(entered.time());
        m_executeDate->clear();
        m_executeTime->clear();
        if (!now)
            ShowErrorBox(now.error());
        return;
    }
    // Reads a stamp from the record; a null or unconvertible value becomes an invalid QDateTime,
    // which callers test with isValid.
    const auto stamp = [&record](const char *field) {
        const auto value = db::valueForField(record.value(QString::fromLatin1(field)), QMetaType::QDateTime);
        return value ? value->toDateTime() : QDateTime();
    };
    const QDateTime entered = stamp("MemoryDate");
    const QDateTime due = stamp("ExcutDate");
    m_inputDate->setDate(entered.date());
    m_inputTime->setTime(entered.time());
    // The stored stamp is split for editing: 2024-03-05 09:05 gives "2024-03-05" and "09:05:00". A
    // memo without an execution date leaves both boxes blank.
    m_executeDate->setText(due.isValid() ? due.date().toString(DateFormat) : QString());
    m_executeTime->setText(due.isValid() ? due.time().toString(TimeFormat) : QString());
}

// Checks the execution date and time, then moves all four unbound editors into the record. Nothing
// is set until both parts are readable, so a refused record keeps its earlier stamps. This runs
// for new and changed memos alike, so an edited input time is stored as well.
bool TfrmFZMemoryEdit::CheckRecord()
{
    const QDate dueDate = TextToDate(m_executeDate->text());
    const std::optional<QTime> dueTime = typedTime(m_executeTime->text());
    // One hint covers both parts, and the focus tells them apart: it goes to the date if that is
    // unreadable, even when the time is too, and otherwise to the time.
    if (!dueDate.isValid() || !dueTime) {
        ShowHintBox(QStringLiteral("Please input the execution time!"));
        (dueDate.isValid() ? m_executeTime : m_executeDate)->setFocus();
        return false;
    }
    db::DataSet &record = dtsBaseInfo();
    record.setValue(QStringLiteral("MemoryDate"), QDateTime(m_inputDate->date(), m_inputTime->time()));
    // With 5 March 2024 as the date and a blank time, the memo is stored as due at 2024-03-05
    // 00:00:00.
    record.setValue(QStringLiteral("ExcutDate"), QDateTime(dueDate, *dueTime));
    return true;
}

// The base class does the saving and its result is passed on unchanged; the only addition is
// putting the cursor in the contents after a failure.
RecordSaveResult TfrmFZMemoryEdit::SaveRecord()
{
    const RecordSaveResult result = TfrmRootSet::SaveRecord();
    if (!result.ok())
        m_content->setFocus();
    return result;
}

} // namespace tvx::frame
