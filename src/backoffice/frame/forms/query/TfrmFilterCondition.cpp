/*
 * Lets the operator build a query condition row by row. Choosing a field fills the comparisons
 * from its data type and shows the input that fits its type value; Add checks the input and
 * appends a row to the caller's condition set, which the grid shows. OK checks the demanded fields
 * and turns the rows into a condition with its explanation. The current row of the field set is
 * shared state: it must stand on the chosen field before a column of it is read.
 */
#include "backoffice/frame/forms/query/TfrmFilterCondition.h"

#include "backoffice/frame/forms/query/ConditionPickers.h"
#include "backoffice/frame/routines/common/InputChecks.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// Used both for the date boxes and for the stored values, so the condition holds the dates just as
// they are shown.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// Returns the widget it was given, so that creating, naming and storing it fit in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// Both data sets are kept by reference: the caller must keep them alive, and changes to the
// conditions reach the caller's rows at once.
TfrmFilterCondition::TfrmFilterCondition(db::DataSet &fields, db::DataSet &conditions, const db::Dialect &dialect,
                                         QWidget *parent)
    : TfrmRootDialog(parent), m_fields(fields), m_conditions(conditions), m_dialect(dialect)
{
    setWindowTitle(QStringLiteral("The condition of query setting"));
    buildControls();
    // Items are added in row order, so an item's index is also its row in m_fields. chooseField
    // and addCondition rely on this; sorting the box would select the wrong field.
    for (int row = 0; row < m_fields.rowCount(); ++row)
        m_cmbFieldName->addItem(m_fields.value(row, QStringLiteral("CFieldName")).toString(),
                                m_fields.value(row, QStringLiteral("FieldsName")));
    // The first item added to an empty box becomes current by itself. Setting -1 before the signal
    // is connected leaves the field open without running chooseField.
    m_cmbFieldName->setCurrentIndex(-1);
    connect(m_cmbFieldName, &QComboBox::currentIndexChanged, this, &TfrmFilterCondition::chooseField);
    m_grdCondition->setDataSet(&m_conditions);
}

TfrmFilterCondition::~TfrmFilterCondition() = default;

void TfrmFilterCondition::LoadUserRights() {}

void TfrmFilterCondition::buildControls()
{
    m_cmbFieldName = named(new QComboBox(this), "cmbFieldName");
    m_cmbOperator = named(new QComboBox(this), "cmbOperator");
    m_suiComboBox1 = named(new QComboBox(this), "suiComboBox1");
    m_suiComboBox1->addItems({QStringLiteral("And"), QStringLiteral("Or")});

    m_edtValue = named(new QLineEdit(this), "edtValue");
    m_btSelectType = named(new QPushButton(QStringLiteral("......."), this), "btSelectType");
    m_btSelectType->setAutoDefault(false);
    m_btSelectType->hide();
    m_cmbValue = named(new QComboBox(this), "cmbValue");
    m_cmbValue->hide();
    // The two dates share one panel, so they are shown and hidden together.
    m_pnlValue = named(new QWidget(this), "pnlValue");
    m_dteStart = named(new QDateEdit(m_pnlValue), "dteStart");
    m_dteEnd = named(new QDateEdit(m_pnlValue), "dteEnd");
    auto *dates = new QHBoxLayout(m_pnlValue);
    dates->setContentsMargins(0, 0, 0, 0);
    for (auto [label, edit] : {std::pair{"Beginning Date", m_dteStart}, std::pair{"Ending Date", m_dteEnd}}) {
        edit->setDisplayFormat(DateFormat);
        edit->setCalendarPopup(true);
        dates->addWidget(new QLabel(QString::fromLatin1(label), m_pnlValue));
        dates->addWidget(edit, 1);
    }
    m_pnlValue->hide();

    // The inputs for all kinds share one line. Hidden widgets take no room in a layout, so the one
    // in use gets the space.
    auto *value = new QHBoxLayout;
    value->addWidget(m_edtValue, 1);
    value->addWidget(m_btSelectType);
    value->addWidget(m_cmbValue, 1);
    value->addWidget(m_pnlValue, 2);

    auto *inputs = new QGridLayout;
    // Adds a caption and, next to it, either the widget or, when that is null, the layout.
    const auto addRow = [inputs](const QString &caption, QWidget *w, QLayout *l = nullptr) {
        const int row = inputs->rowCount();
        inputs->addWidget(new QLabel(caption), row, 0);
        if (w)
            inputs->addWidget(w, row, 1);
        else
            inputs->addLayout(l, row, 1);
    };
    addRow(QStringLiteral("Condition name"), m_cmbFieldName);
    addRow(QStringLiteral("Comparison code"), m_cmbOperator);
    addRow(QStringLiteral("Condition data"), nullptr, value);
    addRow(QStringLiteral("Joint mark"), m_suiComboBox1);

    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char *name, const QString &caption, void (TfrmFilterCondition::*slot)()) {
        auto *b = named(new QPushButton(caption, this), name);
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter in the value
        // box would then press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button("suitbAdd", QStringLiteral("Add"), &TfrmFilterCondition::addCondition);
    button("suibtDelete", QStringLiteral("Delete"), &TfrmFilterCondition::deleteCondition);
    button("suibtClear", QStringLiteral("Clear"), &TfrmFilterCondition::clearConditions);
    buttons->addStretch();
    button("suitbSave", QStringLiteral("OK"), &TfrmFilterCondition::confirm);
    button("suitbCancel", QStringLiteral("Cancel"), &TfrmFilterCondition::cancelDialog);

    m_grdCondition = named(new grid::DataGrid(this), "grdCondition");
    m_grdCondition->setReadOnly(true);
    m_grdCondition->setRowSelect(true);
    // The order of the rows is the order of the condition.
    m_grdCondition->setTitleSorting(false);
    m_grdCondition->setColumns({{QStringLiteral("CFieldName"), QStringLiteral("Condition name"), 120},
                                {QStringLiteral("OperatorC"), QStringLiteral("Comparison code"), 110},
                                {QStringLiteral("CValue"), QStringLiteral("Condition data"), 160},
                                {QStringLiteral("AndOr"), QStringLiteral("Joint mark"), 70}});
    // A double click on a condition removes it through the same slot as the Delete button, without
    // asking.
    connect(m_grdCondition, &grid::DataGrid::rowDoubleClicked, this, &TfrmFilterCondition::deleteCondition);
    connect(m_btSelectType, &QPushButton::clicked, this, &TfrmFilterCondition::pickValue);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addLayout(buttons);
    layout->addWidget(m_grdCondition, 1);
    resize(560, 400);
}

// Reads from the current row of m_fields, so setCurrentRow must have succeeded first.
int TfrmFilterCondition::fieldInt(const QString &column) const { return m_fields.value(column).toInt(); }

void TfrmFilterCondition::chooseField(int index)
{
    // Emptied before the checks, so that without a field no comparison of the previous one remains
    // to be chosen.
    m_cmbOperator->clear();
    if (index < 0 || !m_fields.setCurrentRow(index))
        return;
    const ConditionComparisons comparisons = ComparisonsOfDataType(fieldInt(QStringLiteral("DataType")));
    // The text is what the operator sees; the key goes along as item data and is stored with the
    // condition.
    for (const ConditionChoice &c : comparisons.items)
        m_cmbOperator->addItem(c.text, c.key);
    m_cmbOperator->setCurrentIndex(comparisons.defaultIndex);
    const int typeValue = fieldInt(QStringLiteral("TypeValue"));
    showInput(InputOfTypeValue(typeValue), typeValue);
}

// Switches the value line to the given kind and resets it. The kind is settled first, because
// everything below, and addCondition later, depends on the kind in use rather than the one asked
// for.
void TfrmFilterCondition::showInput(ConditionInput input, int typeValue)
{
    // A kind whose pick dialog is not available is entered as typed text.
    if (input == ConditionInput::Picker && !ConditionPickers::instance().find(typeValue))
        input = ConditionInput::Text;
    m_input = input;
    m_pickerKind = input == ConditionInput::Picker ? typeValue : 0;
    // Drops the key and text of the previous field, which would otherwise be taken over into a
    // condition on the new one.
    m_strRealValue.clear();
    m_edtValue->clear();

    const bool box = input == ConditionInput::Text || input == ConditionInput::Picker;
    m_edtValue->setVisible(box);
    // Read-only for a picker, so the text changes only together with the key that pickValue
    // stores.
    m_edtValue->setReadOnly(input == ConditionInput::Picker);
    m_btSelectType->setVisible(input == ConditionInput::Picker);
    m_cmbValue->setVisible(input == ConditionInput::List);
    m_pnlValue->setVisible(input == ConditionInput::DateRange);

    if (input == ConditionInput::List) {
        m_cmbValue->clear();
        for (const ConditionChoice &c : FixedListOfTypeValue(typeValue))
            m_cmbValue->addItem(c.text, c.key);
    } else if (input == ConditionInput::DateRange) {
        // Proposes the last 15 days up to today: on the 20th of a month, from the 5th to the 20th.
        const QDate today = QDate::currentDate();
        m_dteStart->setDate(today.addDays(-15));
        m_dteEnd->setDate(today);
    }
}

void TfrmFilterCondition::pickValue()
{
    const ConditionPickers::Picker picker = ConditionPickers::instance().find(m_pickerKind);
    // No registered picker and no choice made both give an empty result. Key and text are then
    // cleared together, so leaving the pick dialog without a choice also drops an earlier one.
    const std::optional<PickedConditionValue> picked = picker ? picker(this) : std::nullopt;
    m_strRealValue = picked ? picked->key : QString();
    m_edtValue->setText(picked ? picked->text : QString());
}

// Shows the reason and puts the focus where the input is needed. addCondition returns through it
// before a row is appended, so a refused input leaves the conditions unchanged.
void TfrmFilterCondition::refuse(const QString &text, QWidget *focus)
{
    ShowMessage({QStringLiteral("Hint"), text, MessageIcon::Information});
    focus->setFocus();
}

void TfrmFilterCondition::addCondition()
{
    // Makes the chosen field's row current again, since the type check and the values copied below
    // are read from it.
    if (m_cmbFieldName->currentIndex() < 0 || !m_fields.setCurrentRow(m_cmbFieldName->currentIndex()))
        return refuse(QStringLiteral("Please choose the Condition name! "), m_cmbFieldName);
    if (m_cmbOperator->currentIndex() < 0)
        return refuse(QStringLiteral("Please choose the Comparison code! "), m_cmbOperator);

    // value1 and value2 are what the condition compares, `shown` is what the grid displays.
    QString value1;
    QString value2;
    QString shown;
    switch (m_input) {
    case ConditionInput::Text:
    case ConditionInput::Picker:
        shown = m_edtValue->text().trimmed();
        if (shown.isEmpty())
            return refuse(QStringLiteral("The  Condition data can not be empty!"), m_edtValue);
        if (fieldInt(QStringLiteral("DataType")) == ConditionNumber && !IsNumber(shown))
            return refuse(QStringLiteral("You did not input figure! Please input figure! "), m_edtValue);
        // A picked value is compared by its key and shown by its text: with key "C01" and text
        // "North", value1 is "C01" and shown is "North". A typed value serves as both.
        value1 = m_input == ConditionInput::Picker ? m_strRealValue : shown;
        break;
    case ConditionInput::List:
        shown = m_cmbValue->currentText().trimmed();
        if (shown.isEmpty())
            return refuse(QStringLiteral("The  Condition data can not be empty!! "), m_cmbValue);
        // The key behind the list item is compared, while its caption is shown.
        value1 = m_cmbValue->currentData().toString();
        break;
    case ConditionInput::DateRange:
        // The one kind that fills both values, the beginning in value1 and the end in value2.
        value1 = m_dteStart->date().toString(DateFormat);
        value2 = m_dteEnd->date().toString(DateFormat);
        shown = value1 + QStringLiteral(" To ") + value2;
        break;
    }

    if (!m_conditions.append())
        return;
    // The field's description is copied into the row because BuildConditionWhere is given only the
    // condition rows. The comparison is stored twice, as text for the grid and as the key.
    const std::pair<const char *, QVariant> values[] = {
        {"FieldsName", m_fields.value(QStringLiteral("FieldsName"))},
        {"CFieldName", m_fields.value(QStringLiteral("CFieldName"))},
        {"DataType", m_fields.value(QStringLiteral("DataType"))},
        {"TypeValue", m_fields.value(QStringLiteral("TypeValue"))},
        {"OperatorC", m_cmbOperator->currentText()},
        {"Operator", m_cmbOperator->currentData()},
        {"AndOr", m_suiComboBox1->currentText()},
        {"CValue1", value1},
        {"CValue2", value2},
        {"CValue", shown},
    };
    for (const auto &[column, value] : values)
        m_conditions.setValue(QString::fromLatin1(column), value);
    if (const Status posted = m_conditions.post(); !posted) {
        // Takes back the row begun by append(), so a condition that could not be posted does not
        // stay in the list.
        m_conditions.cancel();
        ShowErrorBox(posted.error());
    }
}

void TfrmFilterCondition::deleteCondition()
{
    // With no conditions there is no current row to delete.
    if (!m_conditions.isEmpty())
        m_conditions.deleteCurrent();
}

void TfrmFilterCondition::clearConditions() { m_conditions.clear(); }

void TfrmFilterCondition::confirm()
{
    // Runs before the condition is built; while a demanded field is missing, the hint names it and
    // the dialog stays open for more conditions.
    if (const QString missing = MissingDemandedField(m_fields, m_conditions); !missing.isEmpty()) {
        ShowHintBox(DemandedFieldHint(missing));
        return;
    }
    Result<ConditionWhere> built = BuildConditionWhere(m_conditions, m_dialect);
    if (!built) {
        ShowErrorBox(built.error());
        return;
    }
    // The results are stored only after the build succeeded, so a failed OK leaves the condition,
    // its explanation and the OK mark untouched. The caller reads them only when m_isOk is set.
    m_filter = std::move(built->where);
    m_explain = std::move(built->explain);
    m_isOk = true;
    accept();
}

// Gives up the result but not the rows: conditions added or deleted in this run stay in the
// caller's data set.
void TfrmFilterCondition::cancelDialog()
{
    m_isOk = false;
    reject();
}

} // namespace tvx::frame
