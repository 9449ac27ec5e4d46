#pragma once

namespace tvx::frame {

// Registers the desktop, the bulletin board, the personal memos and the internal-message
// windows with the module registry. The program calls it once at start.
void RegisterDeskWindows();

} // namespace tvx::frame
