#pragma once

#include "platform/db/Params.h"

#include <QString>

namespace tvx::frame {

// A WHERE condition that is kept and used later by another query. Its values travel as
// parameters beside the text, so the receiver binds them instead of reading data out of
// SQL. Placeholder names must not clash with those of the query the condition joins.
struct SqlCondition {
    QString text;
    db::Params params;

    bool isEmpty() const { return text.trimmed().isEmpty(); }
};

} // namespace tvx::frame
