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
constexpr double LargestAmount = 1e12;

} // namespace

FieldGrid::FieldGrid(QWidget *body, frame::RecordBinding &binding)
    : m_body(body), m_binding(binding), m_grid(new QGridLayout(body))
{
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(3, 1);
}

void FieldGrid::place(const QString &caption, QWidget *input, bool wholeRow)
{
    if (wholeRow && m_cell % FieldsPerRow != 0)
        ++m_cell;
    const int row = m_cell / FieldsPerRow;
    const int column = (m_cell % FieldsPerRow) * 2;
    auto *label = new QLabel(caption, m_body);
    label->setBuddy(input);
    m_captions.insert(input, label);
    m_grid->addWidget(label, row, column);
    m_grid->addWidget(input, row, column + 1, 1, wholeRow ? 3 : 1);
    m_cell += wholeRow ? FieldsPerRow : 1;
}

void FieldGrid::bind(QWidget *input, const QString &field) { m_binding.bind(input, field); }

QLineEdit *FieldGrid::text(const QString &caption, const QString &field)
{
    auto *edit = new QLineEdit(m_body);
    edit->setObjectName(QStringLiteral("edt") + field);
    place(caption, edit);
    bind(edit, field);
    return edit;
}

QCheckBox *FieldGrid::flag(const QString &caption, const QString &field)
{
    auto *box = new QCheckBox(caption, m_body);
    box->setObjectName(QStringLiteral("chk") + field);
    place(QString(), box);
    bind(box, field);
    return box;
}

QComboBox *FieldGrid::indexList(const QString &caption, const QString &field, const QStringList &items)
{
    auto *list = new QComboBox(m_body);
    list->setObjectName(QStringLiteral("cmb") + field);
    list->addItems(items);
    place(caption, list);
    bind(list, field);
    return list;
}

QComboBox *FieldGrid::textList(const QString &caption, const QString &field, const QStringList &items)
{
    auto *list = new QComboBox(m_body);
    list->setObjectName(QStringLiteral("cmb") + field);
    for (const QString &item : items)
        list->addItem(item, item);
    place(caption, list);
    bind(list, field);
    return list;
}

QComboBox *FieldGrid::lookup(const QString &caption, const QString &field)
{
    auto *list = new QComboBox(m_body);
    list->setObjectName(QStringLiteral("cmb") + field);
    place(caption, list);
    bind(list, field);
    return list;
}

QDateEdit *FieldGrid::date(const QString &caption, const QString &field)
{
    auto *edit = new QDateEdit(m_body);
    edit->setObjectName(QStringLiteral("dte") + field);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    place(caption, edit);
    bind(edit, field);
    return edit;
}

QSpinBox *FieldGrid::number(const QString &caption, const QString &field, int maximum)
{
    auto *spin = new QSpinBox(m_body);
    spin->setObjectName(QStringLiteral("spn") + field);
    spin->setRange(0, maximum);
    place(caption, spin);
    bind(spin, field);
    return spin;
}

QDoubleSpinBox *FieldGrid::amount(const QString &caption, const QString &field, int decimals)
{
    auto *spin = new QDoubleSpinBox(m_body);
    spin->setObjectName(QStringLiteral("spn") + field);
    spin->setDecimals(decimals);
    spin->setRange(-LargestAmount, LargestAmount);
    place(caption, spin);
    bind(spin, field);
    return spin;
}

PickBox *FieldGrid::pick(const QString &caption, const QString &displayField)
{
    auto *box = new PickBox(QStringLiteral("edt") + displayField, m_body);
    place(caption, box);
    bind(box->edit(), displayField);
    return box;
}

QPlainTextEdit *FieldGrid::memo(const QString &caption, const QString &field)
{
    auto *edit = new QPlainTextEdit(m_body);
    edit->setObjectName(QStringLiteral("mmo") + field);
    edit->setTabChangesFocus(true);
    edit->setMaximumHeight(60);
    place(caption, edit, true);
    bind(edit, field);
    return edit;
}

void FieldGrid::setRowVisible(QWidget *input, bool visible)
{
    input->setVisible(visible);
    if (QLabel *label = m_captions.value(input))
        label->setVisible(visible);
}

} // namespace tvx::masterdata
