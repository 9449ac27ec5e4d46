#pragma once

#include "platform/db/Params.h"

#include <QString>
#include <QVariant>

namespace tvx::accountdb {

// An input of a procedure call; callers name it with or without the leading "@" of the
// procedure's declaration.
inline QVariant procedureInput(const db::Params &params, const QString &name)
{
    return params.contains(name) ? params.value(name) : params.value(QLatin1Char('@') + name);
}

} // namespace tvx::accountdb
