#pragma once

#include "backoffice/frame/routines/session/UnattendedLogin.h"
#include <optional>

namespace tvx::frame {

// How the back office starts (TfrmMain::IniMain).
struct StartupOptions {
    // How long the splash stays up once the server answered, so that a person sees it.
    int splashMilliseconds = 2000;
    // Set for automated runs: the book is chosen and the operator logged in without the
    // account window.
    std::optional<UnattendedLogin> unattended;
};

} // namespace tvx::frame
