#pragma once

#include <QDate>

class QDateEdit;
class QWidget;

namespace tvx::frontdesk {

// A date box that may be left empty: its earliest date stands for none, and it starts empty.
QDateEdit *optionalDateBox(const char *objectName, QWidget *parent);
// The box's date, or a null date when it is left empty.
QDate optionalDate(const QDateEdit *box);

} // namespace tvx::frontdesk
