/*
 * Builds the input fields of a record editor. Each factory method creates a widget, has place()
 * put it with its caption in the next free cell, and binds it to a record column. The order of the
 * calls is therefore the order on screen, tracked by m_cell. The binding is held by reference and
 * must outlive the grid.
 */
#include "backoffice/masterdata/forms/parties/FieldGrid.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/masterdata/forms/parties/PickBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>


namespace tvx::masterdata {

namespace {

constexpr int FieldsPerRow = 2;
// Spin boxes limit values to their range, and Qt's default maximum of 99.99 would cut off ordinary
// amounts.
constexpr double LargestAmount = 1e12;

} // namespace

FieldGrid::FieldGrid(QWidget *body, frame::RecordBinding &binding)
    : m_body(body), m_binding(binding), m_grid(new QGridLayout(body))
{
    // Each field takes a caption column and an input column, so columns 1 and 3 hold the inputs
    // and share the spare width.
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(3, 1);
}

void FieldGrid::place(const QString &caption, QWidget *input, bool wholeRow)
{
    // A whole-row field has to start at the left. If m_cell is 3, it moves on to 4 and cell 3
    // stays empty.
    if (wholeRow && m_cell % FieldsPerRow != 0)
        ++m_cell;
    // Cell 3 gives row 1 and column 2, so the caption goes in column 2 and the input in column 3.
    // A whole-row input spans columns 1 to 3.
    const int row = m_cell / FieldsPerRow;
    const int column = (m_cell % FieldsPerRow) * 2;
    auto *label = new QLabel(caption, m_body);
    label->setBuddy(input);
    m_captions.insert(input, label);
    m_grid->addWidget(label, row, column);
    m_grid->addWidget(input, row, column + 1, 1, wholeRow ? 3 : 1);
    m_cell += wholeRow ? FieldsPerRow : 1;
}

template <typename T>
T *FieldGrid::add(const char *prefix, const QString &caption, const QString &field, bool wholeRow)
{
    auto *input = new T(m_body);
    input->setObjectName(QLatin1String(prefix) + field);
    place(caption, input, wholeRow);
    m_binding.bind(input, field);
    return input;
}

QLineEdit *FieldGrid::text(const QString &caption, const QString &field)
{
    return add<QLineEdit>("edt", caption, field);
}

QCheckBox *FieldGrid::flag(const QString &caption, const QString &field)
{
    // The check box carries its own caption, so the label in the caption column is left empty.
    auto *box = add<QCheckBox>("chk", QString(), field);
    box->setText(caption);
    return box;
}

QComboBox *FieldGrid::indexList(const QString &caption, const QString &field, const QStringList &items)
{
    auto *list = add<QComboBox>("cmb", caption, field);
    list->addItems(items);
    return list;
}

QComboBox *FieldGrid::textList(const QString &caption, const QString &field, const QStringList &items)
{
    auto *list = add<QComboBox>("cmb", caption, field);
    // Each item carries its text as data as well, which sets this list apart from indexList, whose
    // items have no data and are stored by position.
    for (const QString &item : items)
        list->addItem(item, item);
    return list;
}

QComboBox *FieldGrid::lookup(const QString &caption, const QString &field)
{
    return add<QComboBox>("cmb", caption, field);
}

QDateEdit *FieldGrid::date(const QString &caption, const QString &field)
{
    auto *edit = add<QDateEdit>("dte", caption, field);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

QSpinBox *FieldGrid::number(const QString &caption, const QString &field, int maximum)
{
    auto *spin = add<QSpinBox>("spn", caption, field);
    // Negative numbers cannot be entered, and a value above the maximum is limited to it.
    spin->setRange(0, maximum);
    return spin;
}

QDoubleSpinBox *FieldGrid::amount(const QString &caption, const QString &field, int decimals)
{
    auto *spin = add<QDoubleSpinBox>("spn", caption, field);
    spin->setDecimals(decimals);
    spin->setRange(-LargestAmount, LargestAmount);
    return spin;
}

PickBox *FieldGrid::pick(const QString &caption, const QString &displayField)
{
    // The name and the binding go to the line edit inside, but the layout and m_captions hold the
    // PickBox itself. Pass the box, not its edit, to setRowVisible, or the caption will not be
    // found.
    auto *box = new PickBox(QStringLiteral("edt") + displayField, m_body);
    place(caption, box, false);
    m_binding.bind(box->edit(), displayField);
    return box;
}

QPlainTextEdit *FieldGrid::memo(const QString &caption, const QString &field)
{
    auto *edit = add<QPlainTextEdit>("mmo", caption, field, true);
    // Tab moves to the next field instead of putting a tab character into the text.
    edit->setTabChangesFocus(true);
    edit->setMaximumHeight(60);
    return edit;
}

void FieldGrid::setRowVisible(QWidget *input, bool visible)
{
    input->setVisible(visible);
    // An input that was not placed by this grid has no caption, so only the input changes. m_cell
    // is untouched, and the other fields keep their cells.
    if (QLabel *label = m_captions.value(input))
        label->setVisible(visible);
}

} // namespace tvx::masterdata
