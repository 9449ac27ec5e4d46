/*
 * Gives every caller the same TDMFM, built on the first call.
 */
#include "backoffice/frame/routines/session/DataModule.h"

namespace tvx::frame {

TDMFM &DMFM()
{
    static TDMFM module;
    return module;
}

} // namespace tvx::frame
