#pragma once

#include <QList>
#include <QString>

namespace tvx::reports {

// A bill type as the all-bills query names it, and the window class that shows its bills.
struct BillType {
    QString caption;
    QString className;
};

// The bill types in the order they are compared.
const QList<BillType> &BillTypes();

// The window class of a bill-type caption, compared exactly (letter case, "&&" and double
// blanks included); empty for a caption that is no bill type.
QString BillWindowClass(const QString &caption);

} // namespace tvx::reports
