/*
 * Combines a read-only line edit and a small button into one widget. A click is passed on as
 * pickRequested, and the choice itself is left to the owner.
 */
#include "backoffice/masterdata/forms/parties/PickBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace tvx::masterdata {

PickBox::PickBox(const QString &objectName, QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    m_edit->setObjectName(objectName);
    m_edit->setReadOnly(true);
    m_button->setObjectName(objectName + QStringLiteral("Button"));
    m_button->setText(QStringLiteral("..."));
    // The button stays out of the Tab order, and clicking it does not take the focus from the box.
    m_button->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    // Focus given to the whole widget, for example through a caption's buddy, lands in the line
    // edit.
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &PickBox::pickRequested);
}

} // namespace tvx::masterdata
