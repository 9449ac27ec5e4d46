#pragma once

#include <QString>
#include <QVariant>

namespace tvx::excel {

// What a number format shows of a serial date number.
enum class DateKind { None, Date, Time, DateTime };

// The kind of a number format: by its code when the workbook defines one, else by the
// built-in format number (14 to 22, and the East Asian date and time formats).
DateKind dateKindOfFormat(int formatId, const QString &formatCode);

// A serial date number as a QDate, QTime or QDateTime; an invalid QVariant when it lies
// outside the dates a worksheet can show. date1904 is the workbook's date system.
QVariant dateFromSerial(double serial, DateKind kind, bool date1904);

} // namespace tvx::excel
