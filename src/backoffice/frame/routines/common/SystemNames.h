#pragma once

#include <QString>

namespace tvx::frame {

// The name of the running operating system, e.g. "Debian GNU/Linux 12 (bookworm)".
QString GetWindowsName();

// The caption of an edition of the product family: 14 is this program's "Clothes";
// 1 to 11 name the other editions; any other number gives an empty text.
QString GetEditionName(int editionNo);

// The computer's network name for the operation log, at most 15 characters;
// "127.0.0.1" when the system cannot tell it, "Unknow computer" when it is empty.
QString GetComputerNameText();

} // namespace tvx::frame
