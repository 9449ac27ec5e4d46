/*
 * Edits the open book's backup schedule, held as one row. IniForm() reads the stored row into
 * m_schedule and showSchedule() spreads it over the fields; typedSchedule() turns the fields back
 * into a row, and save() checks the path, stores that row and closes the dialog. The weekday
 * travels as a bit mask in which bit 0 is Sunday and bit 6 is Saturday, and m_weekdays keeps its
 * buttons in that same order.
 */
#include "backoffice/frame/forms/admin/TfrmAutoBackUp.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// The order is part of the stored format: a name's index becomes its bit in BackNum. The names
// also end the buttons' object names, as in "rbSunday".
const char *const WeekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

} // namespace

TfrmAutoBackUp::TfrmAutoBackUp(QWidget *parent)
    : TfrmRootDialog(parent), m_time(new QTimeEdit(this)), m_path(new QLineEdit(this)),
      m_everyDay(new QRadioButton(QStringLiteral("Every Day"), this)),
      m_everyWeek(new QRadioButton(QStringLiteral("Every Week"), this)),
      m_stop(new QCheckBox(QStringLiteral("Stop"), this))
{
    setWindowTitle(QStringLiteral("Auto BackUp"));
    m_time->setObjectName(QStringLiteral("tmeBackTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_path->setObjectName(QStringLiteral("edtPath"));
    m_path->setMaxLength(200);
    m_everyDay->setObjectName(QStringLiteral("rbEveryDay"));
    m_everyWeek->setObjectName(QStringLiteral("rbEveryWeek"));
    m_stop->setObjectName(QStringLiteral("chkStop"));
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_everyDay);
    kinds->addButton(m_everyWeek);
    m_everyDay->setChecked(true);
    // One connection covers both directions, since checking "Every Day" unchecks this button in
    // the exclusive group and so toggles it too.
    connect(m_everyWeek, &QRadioButton::toggled, this, [this] { kindChanged(); });

    auto *weekdays = new QGroupBox(this);
    weekdays->setObjectName(QStringLiteral("gbWeekdays"));
    auto *dayRow = new QHBoxLayout(weekdays);
    auto *days = new QButtonGroup(this);
    for (const char *name : WeekdayNames) {
        auto *day = new QRadioButton(QString::fromLatin1(name), weekdays);
        day->setObjectName(QStringLiteral("rb") + QString::fromLatin1(name));
        days->addButton(day);
        dayRow->addWidget(day);
        m_weekdays << day;
    }

    QPushButton *browseButton = DialogButton(QStringLiteral("......."), "btnBrowse", this);
    QPushButton *ok = DialogButton(QStringLiteral("OK"), "btnOK", this);
    QPushButton *cancel = DialogButton(QStringLiteral("Cacel"), "btnCancel", this);
    connect(browseButton, &QPushButton::clicked, this, &TfrmAutoBackUp::browse);
    connect(ok, &QPushButton::clicked, this, &TfrmAutoBackUp::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *path = new QHBoxLayout;
    path->addWidget(m_path, 1);
    path->addWidget(browseButton);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(m_everyDay);
    kindRow->addWidget(m_everyWeek);
    kindRow->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Back Time"), m_time);
    form->addRow(QStringLiteral("Path"), path);
    form->addRow(QString(), kindRow);
    form->addRow(QString(), weekdays);
    form->addRow(QString(), m_stop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({ok, cancel}));
    // Has to follow the weekday loop, because showSchedule() indexes m_weekdays. It shows a
    // default row until IniForm() has read the stored one.
    showSchedule(m_schedule);
}

void TfrmAutoBackUp::IniForm()
{
    TfrmRootDialog::IniForm();
    if (OpNoViewRight() || !DMFM().hasConnection())
        return;
    db::Connection &connection = DMFM().PADOConnetion1();
    // The table is ensured before the read, so a book that has none yet isn't met with a read
    // error.
    if (Status st = EnsureBackupTable(connection); !st) {
        ShowErrorBox(st.error());
        return;
    }
    const auto stored = ReadBackupSchedule(connection);
    if (!stored) {
        ShowErrorBox(stored.error());
        return;
    }
    // A successful read may still hold no row; the dialog then starts from a default one.
    m_schedule = stored->value_or(BackupScheduleRow());
    showSchedule(m_schedule);
}

void TfrmAutoBackUp::showSchedule(const BackupScheduleRow &schedule)
{
    m_time->setTime(schedule.BackTime.isValid() ? schedule.BackTime : QTime(0, 0));
    m_path->setText(schedule.PathFile);
    // Keeps kindChanged() from running while the row is shown; the code below sets the enabled
    // state and the day itself.
    const QSignalBlocker blocker(m_everyWeek);
    const bool weekly = schedule.BackType == BackupEveryWeek;
    (weekly ? m_everyWeek : m_everyDay)->setChecked(true);
    // A row that names several weekdays (or none) shows the first of them (or Sunday).
    int shown = 0;
    // Counting down lets the lowest set bit win: with BackNum 10 (bits 1 and 3) shown becomes 3,
    // then 1, and Monday is checked.
    for (int day = m_weekdays.size() - 1; day >= 0; --day) {
        if ((schedule.BackNum & (1 << day)) != 0)
            shown = day;
        m_weekdays.at(day)->setEnabled(weekly);
    }
    m_weekdays.at(shown)->setChecked(true);
    m_stop->setChecked(!schedule.used);
}

BackupScheduleRow TfrmAutoBackUp::typedSchedule() const
{
    // Starts from the loaded row, so whatever the fields below don't overwrite is kept.
    BackupScheduleRow typed = m_schedule;
    typed.BackTime = m_time->time();
    typed.PathFile = m_path->text().trimmed();
    typed.BackType = m_everyWeek->isChecked() ? BackupEveryWeek : BackupEveryDay;
    // Exactly one bit is stored, so a row that named several days is reduced to the one shown:
    // Wednesday, index 3, gives 8. A daily schedule stores the checked day as well, though its
    // buttons are disabled.
    typed.BackNum = 0;
    for (int day = 0; day < m_weekdays.size(); ++day)
        if (m_weekdays.at(day)->isChecked())
            typed.BackNum = 1 << day;
    typed.used = !m_stop->isChecked();
    return typed;
}

void TfrmAutoBackUp::kindChanged()
{
    const bool weekly = m_everyWeek->isChecked();
    for (int day = 0; day < m_weekdays.size(); ++day)
        m_weekdays.at(day)->setEnabled(weekly);
    // Each change of kind, in either direction, puts the choice back to Sunday.
    m_weekdays.first()->setChecked(true);
}

void TfrmAutoBackUp::browse()
{
    // The dialog asks for a file, but just its folder is kept, with a closing slash:
    // "D:/bak/a.dat" becomes "D:/bak/". Cancelling returns an empty string and leaves the field as
    // it was.
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("保存备份文件"), m_path->text(),
                                                        QStringLiteral("数据备份文件 (*.dat)"));
    if (!chosen.isEmpty())
        m_path->setText(QFileInfo(chosen).absolutePath() + QLatin1Char('/'));
}

void TfrmAutoBackUp::save()
{
    if (!DMFM().hasConnection() || !DMFM().hasServer())
        return;
    const BackupScheduleRow typed = typedSchedule();
    // An empty path or a missing folder stops the save and returns the focus to the field. A path
    // without a folder is a question instead, answered No by default; on Yes the row is stored
    // with the path as typed.
    switch (CheckBackupPath(DMFM().server(), typed.PathFile)) {
    case BackupPathCheck::Empty:
        ShowHintBox(QStringLiteral("请输入备份路径名！"));
        m_path->setFocus();
        return;
    case BackupPathCheck::NoFolder: {
        const Message question{QStringLiteral("提示"),
                               QStringLiteral("你没有选择路径，系统将保存到默认的数据库备份目录，是否继续？"),
                               MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::No};
        if (ShowMessage(question) != MessageAnswer::Yes)
            return;
        break;
    }
    case BackupPathCheck::FolderMissing:
        ShowErrorBox(QStringLiteral("您输入的文件路径不存在！"));
        m_path->setFocus();
        return;
    case BackupPathCheck::Ok:
        break;
    }
    // The dialog closes only after the row is stored; on an error it stays open with the fields
    // untouched.
    if (Status st = SaveBackupSchedule(DMFM().PADOConnetion1(), context().CurrentDBName, typed); !st) {
        ShowErrorBox(st.error());
        return;
    }
    accept();
}

} // namespace tvx::frame
