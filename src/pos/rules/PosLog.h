#pragma once

#include "platform/db/Result.h"

#include <QDateTime>
#include <QString>

namespace tvx::pos {

// The terminal's log: one file a day (yyyy-MM-dd.log) in its folder, readable by the owner
// only. It records errors, refused logins and changes of the work mode; callers never hand
// it a password.
class PosLog {
public:
    enum class Kind { Error, RefusedLogin, ModeSwitch };

    explicit PosLog(QString folder);

    // Appends a line "hh:mm:ss <kind> <text>"; line breaks of the text become spaces.
    Status write(Kind kind, const QString &text, const QDateTime &at = QDateTime::currentDateTime());
    QString fileOf(const QDate &day) const;

private:
    QString m_folder;
};

} // namespace tvx::pos
