#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tvx::posting {

// Reading the inputs of the posting procedures and the numbers of the bills they post: a
// value that is missing or is not a number is an error naming it, never a silent zero.

// A coded flag that must be one of `allowed`.
Result<int> flagInput(const db::Params &params, const QString &name, const QList<int> &allowed);
// A text that must not be empty.
Result<QString> textInput(const db::Params &params, const QString &name);
// A number; Null counts as 0, a text that is not a number is refused.
Result<double> numberInput(const db::Params &params, const QString &name);
// A stored quantity of a bill row; `where` names the row in the error.
Result<double> quantityValue(const QVariant &value, const QString &where);

} // namespace tvx::posting
