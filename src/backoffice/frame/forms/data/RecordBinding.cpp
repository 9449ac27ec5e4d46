/*
 * Keeps editors and the current row of a data set in step in both directions. Notifications from
 * the data set lead through refresh() to show(), which fills the editors; an operator's input
 * leads from the signal connected in bind() to store(), which writes the field. Two guards keep
 * the directions apart: show() blocks the editor's signals, and m_storing marks a notification
 * caused by the binding's own write.
 */
#include "backoffice/frame/forms/data/RecordBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace tvx::frame {

namespace {

// One item with data is enough to make the whole combo box work by item data; otherwise the field
// holds the item index. Reading and writing both ask here, so they agree on the meaning of the
// value.
bool itemsCarryData(const QComboBox *combo)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).isValid())
            return true;
    return false;
}

} // namespace

RecordBinding::RecordBinding(QObject *parent) : QObject(parent) {}

// Detaching stops the data set from notifying a destroyed observer. It also blanks the bound
// editors through refresh(), so they must still exist at this point.
RecordBinding::~RecordBinding() { setDataSet(nullptr); }

void RecordBinding::setDataSet(db::DataSet *dataSet)
{
    // The observer leaves the old data set before the pointer changes. Setting the same data set
    // again therefore does not register it twice.
    if (m_dataSet)
        m_dataSet->removeObserver(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addObserver(this);
    refresh();
}

bool RecordBinding::bind(QWidget *editor, const QString &field)
{
    // show() blocks the editors' signals while it puts a value in, so what reaches store()
    // is the operator's.
    if (auto *e = qobject_cast<QLineEdit *>(editor))
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString &text) { store(e, text); });
    else if (auto *e = qobject_cast<QPlainTextEdit *>(editor))
        connect(e, &QPlainTextEdit::textChanged, this, [this, e] { store(e, e->toPlainText()); });
    else if (auto *e = qobject_cast<QCheckBox *>(editor))
        connect(e, &QCheckBox::clicked, this, [this, e](bool checked) { store(e, checked ? 1 : 0); });
    else if (auto *e = qobject_cast<QComboBox *>(editor))
        connect(e, &QComboBox::activated, this, [this, e](int index) {
            store(e, itemsCarryData(e) ? e->itemData(index) : QVariant(index));
        });
    else if (auto *e = qobject_cast<QSpinBox *>(editor))
        connect(e, &QSpinBox::valueChanged, this, [this, e](int value) { store(e, value); });
    else if (auto *e = qobject_cast<QDoubleSpinBox *>(editor))
        connect(e, &QDoubleSpinBox::valueChanged, this, [this, e](double value) { store(e, value); });
    else if (auto *e = qobject_cast<QDateEdit *>(editor)) {
        // The earliest date stands for an empty date.
        if (e->specialValueText().isEmpty())
            e->setSpecialValueText(QStringLiteral(" "));
        // The minimum date is stored as null, and show() turns null back into the minimum date, so
        // an empty date survives the round trip.
        connect(e, &QDateEdit::dateChanged, this, [this, e](QDate date) {
            store(e, date == e->minimumDate() ? QVariant() : QVariant(date));
        });
    } else
        return false;
    // Entered in the list before the first show(), so the editor displays the current row at once
    // even when the data set was attached earlier.
    m_bound.append({editor, field});
    show(m_bound.last());
    return true;
}

QWidget *RecordBinding::editorOf(const QString &field) const
{
    for (const Bound &b : m_bound)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            return b.editor;
    return nullptr;
}

QList<QWidget *> RecordBinding::editors() const
{
    QList<QWidget *> list;
    for (const Bound &b : m_bound)
        list << b.editor;
    return list;
}

// Reaches the editors bound so far; one bound later keeps its own state until the next call.
void RecordBinding::setEditorsEnabled(bool enabled)
{
    for (const Bound &b : m_bound)
        b.editor->setEnabled(enabled);
}

void RecordBinding::refresh()
{
    for (const Bound &b : m_bound)
        show(b);
}

// Changes to rows other than the current one are not on display and are ignored.
void RecordBinding::rowChanged(int row)
{
    if (m_dataSet && row == m_dataSet->currentRow())
        refresh();
}

void RecordBinding::show(const Bound &bound) const
{
    // Without a data set or a current row the value is null, which appears as empty text, an
    // unticked box, no selected item or the minimum date.
    const QVariant value =
        m_dataSet && m_dataSet->currentRow() >= 0 ? m_dataSet->value(bound.field) : QVariant();
    // The editor the operator is typing in already shows its value; setting it again would
    // move the text cursor.
    if (m_storing && bound.editor->hasFocus())
        return;
    // Without this, filling a spin box or date edit would emit its change signal and store() would
    // write to the row, starting an edit just by moving through the data.
    const QSignalBlocker block(bound.editor);
    if (auto *e = qobject_cast<QLineEdit *>(bound.editor))
        e->setText(value.toString());
    else if (auto *e = qobject_cast<QPlainTextEdit *>(bound.editor)) {
        // Setting even identical text would reset the cursor and the undo history.
        if (e->toPlainText() != value.toString())
            e->setPlainText(value.toString());
    } else if (auto *e = qobject_cast<QCheckBox *>(bound.editor))
        e->setChecked(value.toInt() != 0);
    else if (auto *e = qobject_cast<QComboBox *>(bound.editor))
        e->setCurrentIndex(value.isNull() ? -1 : itemsCarryData(e) ? e->findData(value) : value.toInt());
    else if (auto *e = qobject_cast<QSpinBox *>(bound.editor))
        e->setValue(value.toInt());
    else if (auto *e = qobject_cast<QDoubleSpinBox *>(bound.editor))
        e->setValue(value.toDouble());
    else if (auto *e = qobject_cast<QDateEdit *>(bound.editor))
        e->setDate(value.isNull() ? e->minimumDate() : value.toDate());
}

void RecordBinding::store(QWidget *editor, const QVariant &value)
{
    if (!m_dataSet || m_dataSet->currentRow() < 0)
        return;
    // Stops at the first entry for the editor, so a control bound to two fields writes only to the
    // one bound first.
    for (const Bound &b : m_bound) {
        if (b.editor != editor)
            continue;
        // setValue() may notify this observer before it returns. The flag makes show() skip the
        // focused editor during that time, while other editors still pick up the new value.
        m_storing = true;
        m_dataSet->setValue(b.field, value);
        m_storing = false;
        return;
    }
}

} // namespace tvx::frame
