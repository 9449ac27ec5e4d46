#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// How report expressions treat values.
namespace tvx::report::values {

bool isText(const QVariant &value);
bool isInteger(const QVariant &value);
// Numbers, flags and texts that read as a number; null counts as 0. nullopt otherwise.
std::optional<double> number(const QVariant &value);
// A condition holds for true, a non-zero number and a non-empty text other than "false"/"0".
bool holds(const QVariant &value);
// The printed text of a value: dates in `format` when one is given (Qt's date format
// letters, "yyyy-MM-dd"), numbers in the grids' number formats ("#,##0.00"), null as empty.
QString text(const QVariant &value, const QString &format = {});

} // namespace tvx::report::values
