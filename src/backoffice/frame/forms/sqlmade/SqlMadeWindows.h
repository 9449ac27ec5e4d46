#pragma once

namespace tvx::frame {

// Registers the SQL editor ("SQL语句编辑器") with the module registry. The program calls it
// once at start.
void RegisterSqlMadeWindows();

} // namespace tvx::frame
