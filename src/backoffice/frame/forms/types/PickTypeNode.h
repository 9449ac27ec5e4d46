#pragma once

#include "backoffice/frame/routines/session/LoginContext.h"

#include <QString>

class QWidget;

namespace tvx::frame {

// Opens the registered type window `className` as a picker owned by `owner` (any window but
// the main window) and answers the node the operator double-clicked: its number and name,
// both empty when the window was closed without a pick; a type tree answers the node's
// AutoCode too. The hand-over values PickedTypeNo and PickedTypeName are taken, so none is
// left behind for the next window.
PickedType PickTypeNode(const QString &className, QWidget *owner);

} // namespace tvx::frame
