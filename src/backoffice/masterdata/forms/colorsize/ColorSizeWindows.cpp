/*
 * Enters the colour, size and group windows into the shared module registry by type; a further
 * window of this kind needs its own include and add call.
 */
#include "backoffice/masterdata/forms/colorsize/ColorSizeWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeGroupList.h"
#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeInfo.h"

namespace tvx::masterdata {

void registerColorSizeWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmColorInfo>();
    registry.add<TfrmSizeInfo>();
    registry.add<TfrmCGroupInfo>();
    registry.add<TfrmSGroup>();
}

} // namespace tvx::masterdata
