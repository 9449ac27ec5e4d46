#pragma once

#include "shared/routines/MessageBoxes.h"

namespace tvx::frame {

// Shows the messages of the shared routines in modal message boxes over the active window,
// with the message's title, icon, buttons and default button. The program installs one at
// start-up (setMessagePresenter).
class WidgetMessagePresenter : public MessagePresenter {
public:
    MessageAnswer show(const Message &message) override;
};

} // namespace tvx::frame
