#pragma once

#include <QString>

class QComboBox;

namespace tvx::masterdata {

// Fills a drop-down lookup with the rows of another table: a blank first item (no value),
// then one item per row showing `nameField` and carrying `keyField`, in name order. A table
// the book does not have yet leaves only the blank item.
void FillLookupList(QComboBox &list, const QString &table, const QString &keyField, const QString &nameField);

} // namespace tvx::masterdata
