#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QVariant>

#include <functional>

namespace tvx::report {

// A function that templates call by name, given by the window that prints (money in Chinese
// capitals, "ChangeToCh", comes from the frame this way). It gets its arguments evaluated.
using ReportFunction = std::function<Result<QVariant>(const QList<QVariant> &arguments)>;

} // namespace tvx::report
