#pragma once

#include <QString>

namespace tvx::frame {

// The program folder holds the ini files and the Data, Temp and Image folders. It is the
// folder of the executable, or the folder that the environment variable TOVEX_HOME names
// (packaged installs and tests). Folders are absolute and end with "/".
QString ProgramFolder();
QString ConfigServerIniPath();   // ConfigServer.ini
QString AutoIniPath();           // Auto.ini
QString DataFolder();            // Data/
QString TempFolder();            // Temp/
QString ImageFolder();           // Image/

// The folder of the embedded server's catalogs: setting [SysSet] DataRoot of
// ConfigServer.ini, taken relative to the program folder, or the Data folder when unset.
QString GetSqlDataRoot();

} // namespace tvx::frame
