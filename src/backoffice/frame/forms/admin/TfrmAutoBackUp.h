#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/routines/books/BackupSchedule.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTimeEdit;

namespace tvx::frame {

// "Auto BackUp": the scheduled backup of the open book, every day or on one weekday at a time
// of day, into a folder; the back office's backup timer carries it out while the
// program runs. The window creates the book's XTBackUp table when the book has none.
class TfrmAutoBackUp : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmAutoBackUp(QWidget *parent = nullptr);

    void IniForm() override;
    // "OK": checks the path, stores the schedule and closes.
    void save();

private:
    void showSchedule(const BackupScheduleRow &schedule);
    BackupScheduleRow typedSchedule() const;
    // Every change between daily and weekly starts the weekday again at Sunday.
    void kindChanged();
    void browse();

    BackupScheduleRow m_schedule;
    QTimeEdit *m_time;
    QLineEdit *m_path;
    QRadioButton *m_everyDay;
    QRadioButton *m_everyWeek;
    QList<QRadioButton *> m_weekdays;  // Sunday first, as the bits count
    QCheckBox *m_stop;
};

} // namespace tvx::frame
