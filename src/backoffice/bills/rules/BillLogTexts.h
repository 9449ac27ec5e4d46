#pragma once

#include <QString>

namespace tvx::bills {

// Operation-log texts of the bill windows, composed with the spacing the log has always had.
enum class BillEvent { Add, Modify, Delete, Audit, Reverse, UnAudit };

QString BillDoneLogText(BillEvent event, const QString &caption, const QString &number);
QString BillFailedLogText(BillEvent event, const QString &caption, const QString &number, const QString &reason);

} // namespace tvx::bills
