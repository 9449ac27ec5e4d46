#pragma once

#include <QString>

namespace tvx::frame {

// The value of an environment variable, which is then removed: a secret handed to a program
// this way (an unattended login's password) reaches no process it starts.
QString TakeEnvironmentVariable(const char *name);

} // namespace tvx::frame
