#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>

namespace tvx::db {
class DataSet;
}

namespace tvx::reports {

// Lookup kinds of the quick panel that pick a node of a type tree (supplier, client and
// goods types): their edits filter by the node's AutoCode as a prefix, whatever their Tag.
bool IsTypeTreeLookup(int helpContext);
inline constexpr int TypeCodeTag = 4;

// What one control of the quick panel holds when a search runs, as the window read it: the
// text of an edit or combo box, a date as "yyyy-MM-dd" (a date editor with text that is no
// date gives an empty value), a type tree's kept AutoCode. Controls the panel does not read
// come with tag 0.
struct PanelValue {
    QString hint;
    QString caption;
    int tag = 0;
    QString value;
};

// Turns the panel into condition rows of the XTFilterTemp layout in `rows`, which loses its
// earlier rows. A control adds a row when it has a column and a value: codes 11 to 16 compare
// numbers, 21 to 26 texts, 4 a type code prefix; codes 31 and 32 are the two ends of one date
// range on their column (one row), 33 a single day. Other codes add nothing. The rows are
// joined with "and".
//
// A number code with a value that is no number refuses the whole panel, naming the control's
// caption, so that no search runs with half of what the operator asked for.
Status FillQuickFilterRows(db::DataSet &rows, const QList<PanelValue> &panel);

} // namespace tvx::reports
