/*
 * Stacks a title button on a body widget. The button's checked state, its arrow and the body's
 * visibility change together in setExpanded, whether a click or a caller starts it.
 */
#include "backoffice/frame/forms/desk/DeskGroup.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace tvx::frame {

DeskGroup::DeskGroup(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(new QToolButton(this)), m_body(new QWidget(this))
{
    m_title->setText(title);
    m_title->setCheckable(true);
    m_title->setChecked(true);
    m_title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_title->setArrowType(Qt::DownArrow);
    m_title->setAutoRaise(true);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_title->setStyleSheet(QStringLiteral("QToolButton { background: %1; font-weight: bold; text-align: left; }")
                               .arg(colour().name()));
    connect(m_title, &QToolButton::toggled, this, &DeskGroup::setExpanded);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_title);
    layout->addWidget(m_body, 1);
}

// isVisibleTo disregards whether the group itself is on screen, so an open group counts as
// expanded before its window is shown.
bool DeskGroup::isExpanded() const { return m_body->isVisibleTo(this); }

void DeskGroup::setExpanded(bool expanded)
{
    // A new state set by a caller emits toggled and re-enters this method once; the nested call
    // changes nothing here, so it ends there.
    m_title->setChecked(expanded);
    m_title->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(expanded);
}

} // namespace tvx::frame
