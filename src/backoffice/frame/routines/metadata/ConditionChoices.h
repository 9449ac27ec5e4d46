#pragma once

#include <QList>
#include <QString>

namespace tvx::db {
class DataSet;
}

namespace tvx::frame {

// One item of a choice list of the query-condition dialog: what the operator sees and the
// key that goes into the condition row.
struct ConditionChoice {
    QString text;
    QString key;
    bool operator==(const ConditionChoice &) const = default;
};

// The comparisons offered for a DataType (see ConditionWhere.h) and the one chosen at first;
// an unknown DataType offers none (defaultIndex -1).
struct ConditionComparisons {
    QList<ConditionChoice> items;
    int defaultIndex = -1;
};
ConditionComparisons ComparisonsOfDataType(int dataType);

// How the value of a field is entered, by the field's TypeValue: 1 a text box, 2 a date range,
// 10 to 26 a picker of a master table or type tree, 31 to 36 a fixed list. Unknown kinds get
// the text box, so a field never inherits the input of the field chosen before it.
enum class ConditionInput { Text, DateRange, Picker, List };
ConditionInput InputOfTypeValue(int typeValue);

// The items of a fixed list (TypeValue 31 to 36); empty for other kinds.
QList<ConditionChoice> FixedListOfTypeValue(int typeValue);

// FieldsName of the first field row with DemandFlag 1 that no condition row names; empty
// when every demanded field has a condition.
QString MissingDemandedField(const db::DataSet &fields, const db::DataSet &conditions);

// The hint that refuses the conditions while a demanded field has none.
QString DemandedFieldHint(const QString &fieldsName);

} // namespace tvx::frame
