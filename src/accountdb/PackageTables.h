#pragma once

#include <QStringList>

namespace tvx::accountdb {

// The tables of the upgrade package Upgrade.dat, in the order the package builder fills
// them: the shipped system tables that the upgrade at login brings older books up to. A
// table the schema does not have is left out of the package.
QStringList upgradePackageTables();

} // namespace tvx::accountdb
