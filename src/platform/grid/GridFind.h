#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;

namespace tvx::grid {

// The next row of the model, after `current` and around past the last row back to the first,
// whose shown text in one of `columns` contains `text`; -1 when none does or the text is
// empty. The current row itself comes last, so a second search moves on to the next match.
int FindRow(const QAbstractItemModel &model, const QList<int> &columns, const QString &text, int current,
            Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);

} // namespace tvx::grid
