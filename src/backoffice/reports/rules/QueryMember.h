#pragma once

#include "backoffice/reports/rules/NamedParameters.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tvx::reports {

// View types: what a double click on a row does.
inline constexpr int ViewPlain = 0;   // nothing
inline constexpr int ViewTotal = 1;   // opens the detail window restricted to the row ("List")
inline constexpr int ViewDetail = 2;  // opens the row's bill ("Bill")

// One control of a query window's quick panel, in panel order. The panel describes its
// filters itself: `hint` is the column filtered, `caption` names it in the explanation, `tag`
// is the operator code and `helpContext` the lookup kind of an edit and its "......." button.
struct PanelField {
    QString objectName;  // "dtBeginDate", "suiEdtOrderNo": the name other windows copy into
    QString hint;
    QString caption;
    int tag = 0;
    int helpContext = 0;
    // A combo box of these items (an empty first item: no condition) in place of an edit.
    QStringList items = {};
};

// A value copied into the window a drill-down opens: the text of one of this window's
// editors, or a column of the current row, into an editor of the opened window.
struct EditorCopy {
    QString fromEditor;  // empty: fromField of the row
    QString fromField;
    QString toEditor;
};

// Detail: a detail window restricted to the row. Bill: the bill window of the row's bill
// number. BillType: the window of the bill-type caption in the row's `typeField`.
enum class DrillKind { None, Detail, Bill, BillType };

// How a bill number chooses its bill window where one list shows bills of several windows.
enum class BillMatch { Prefix, Contains };
struct BillChoice {
    BillMatch match = BillMatch::Prefix;
    QString text;  // compared exactly, letter case included
    QString className;
};

// Where a double click on a row leads.
struct DrillTarget {
    DrillKind kind = DrillKind::None;
    // The detail window's or the bill window's class.
    QString className;
    // Detail: the opened window's column that must equal the row's `rowField`.
    QString keyField;
    // The column of the current row: the key value, or the bill number.
    QString rowField;
    QList<EditorCopy> copies;
    // Bill: the first choice the bill number matches names the window; without a match the
    // window is className, and an empty className opens nothing.
    QList<BillChoice> choices;
    // BillType: the column holding the bill-type caption.
    QString typeField;
};

// The bill window a row's bill number opens: empty when nothing opens.
QString BillWindowOfNumber(const DrillTarget &target, const QString &billNo);

// A query window of the family, described as a row rather than written as a class of its
// own. The window opens under its class name; its module key (rights, templates, filter
// fields, the log) is the class name without its leading "T".
struct QueryMember {
    QString className;
    QString caption;
    QString sqlKey;               // the XTSqlData key of the report SQL, with one %s
    int viewType = ViewPlain;
    QStringList sumFields;        // first: the column labelled "Total"; the others are summed
    QString periodField;          // opens on the server's current month of this date column
    QList<PanelField> panel;
    DrillTarget drill;
    bool quickPanelHidden = false;
    bool conditionPanelHidden = false;
    QStringList hiddenButtons;    // object names of toolbar buttons the window does not offer
    QString chartLabels;          // a chart window names its label and value columns
    QString chartValues;
    // Cost columns shown as "******" to operators without the cost-price right.
    QStringList costColumns;
    // Non-empty: Search binds these from the panel in place of a where text, and the window
    // opens without rows until the first Search.
    QList<NamedParameter> parameters;

    QString formName() const;
    bool isChart() const { return !chartLabels.isEmpty(); }
};

// Every name of the row that becomes SQL or a module key is checked before a window is
// built from it: the SQL key, hints, the period column, the drill-down key and the columns
// read from rows. The error names the row and the faulty name.
Status CheckQueryMember(const QueryMember &member);

} // namespace tvx::reports
