/*
 * Builds a date box that can be empty and reads it back, with the box's minimum date as the mark
 * for empty.
 */
#include "backoffice/frontdesk/forms/OptionalDateBox.h"

#include <QDateEdit>

namespace tvx::frontdesk {

QDateEdit *optionalDateBox(const char *objectName, QWidget *parent)
{
    auto *box = new QDateEdit(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setCalendarPopup(true);
    // Qt shows this text in place of the minimum date; an empty string would switch that off,
    // hence the blank.
    box->setSpecialValueText(QStringLiteral(" "));
    box->setDate(box->minimumDate());
    return box;
}

QDate optionalDate(const QDateEdit *box) { return box->date() == box->minimumDate() ? QDate() : box->date(); }

} // namespace tvx::frontdesk
