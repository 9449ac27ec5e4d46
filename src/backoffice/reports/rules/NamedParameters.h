#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QList>
#include <QMap>
#include <QString>

namespace tvx::reports {

// A query that takes its filters as named parameters rather than a where text: each parameter
// is read from an editor of the quick panel.
struct NamedParameter {
    enum class Kind { Text, Number, Date };
    QString name;     // the ":Name" of the report SQL
    QString editor;   // the panel editor's object name
    Kind kind = Kind::Text;
    QString caption;  // names the editor when its text is refused
};

// The values of `parameters` from the texts of their editors, by object name: a text trimmed
// (empty when the editor is empty or missing), a number or a date ("yyyy-MM-dd") Null when
// empty. A number editor holding something else refuses the whole search, naming the editor,
// so that no search runs with half of what the operator asked for.
Result<db::Params> BindNamedParameters(const QList<NamedParameter> &parameters,
                                       const QMap<QString, QString> &editorTexts);

} // namespace tvx::reports
