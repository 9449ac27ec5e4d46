/*
 * Binds a combo box in the header panel to one header column, or to none. Stored values travel
 * from the header through showStored and showValue to the box, with its signals blocked; an
 * operator's choice travels back through activated, which writes the column and then emits chosen.
 * Listeners therefore find the new value already in the header.
 */
#include "backoffice/bills/forms/pickers/HeaderChoice.h"

#include "backoffice/bills/forms/BillFocus.h"
#include "backoffice/bills/forms/TfrmRootOrder.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace tvx::bills {

HeaderChoice::HeaderChoice(frame::TfrmRootOrder &window, const QString &caption, const QString &objectName,
                           const QString &field)
    : QObject(&window), m_window(window), m_box(new QComboBox(&window)), m_field(field)
{
    m_box->setObjectName(objectName);
    if (!field.isEmpty())
        m_box->setProperty(HeaderFieldProperty, field);
    // The box starts disabled; it stays so until the window enables it.
    m_box->setEnabled(false);
    window.addHeaderRow(caption, m_box);
    connect(m_box, &QComboBox::activated, this, &HeaderChoice::activated);
}

void HeaderChoice::setItems(const QList<Item> &items)
{
    // Clearing and refilling move the current index, which would otherwise be signalled as a
    // change.
    const QSignalBlocker blocked(m_box);
    m_box->clear();
    for (const auto &[text, value] : items)
        m_box->addItem(text, value);
    showStored();
}

void HeaderChoice::showStored()
{
    const db::DataSet &header = m_window.bill().header;
    // An unbound list, an empty header or a missing column all show as no choice.
    const bool stored = !m_field.isEmpty() && !header.isEmpty() && header.hasField(m_field);
    showValue(stored ? header.value(0, m_field) : QVariant());
}

void HeaderChoice::showValue(const QVariant &value)
{
    const QSignalBlocker blocked(m_box);
    int found = -1;
    // Values are compared as trimmed text, so a stored "1 " selects the item holding 1. A null
    // never enters the loop and leaves -1, no item; if two items match, the later one wins.
    for (int i = 0; i < m_box->count() && !value.isNull(); ++i) {
        if (m_box->itemData(i).toString().trimmed() == value.toString().trimmed())
            found = i;
    }
    m_box->setCurrentIndex(found);
}

QVariant HeaderChoice::chosenValue() const
{
    return m_box->currentIndex() < 0 ? QVariant() : m_box->currentData();
}

void HeaderChoice::activated(int index)
{
    const QVariant value = index < 0 ? QVariant() : m_box->itemData(index);
    db::DataSet &header = m_window.bill().header;
    // With no bound column or no header row nothing is written, yet chosen is still emitted.
    if (!m_field.isEmpty() && !header.isEmpty()) {
        header.first();
        if (!header.setValue(m_field, value))
            return frame::ShowErrorBox(QStringLiteral("The bill header can not be changed now."));
    }
    emit chosen(value);
}

} // namespace tvx::bills
