#pragma once

#include "shared/routines/SqlCondition.h"

namespace tvx::frame {

class TfrmRootBaseInfo;

// The opening step of the notice and memo lists: the list window's own opening, then the
// rows of `fixed` joined with the hand-over condition DrillDownWhere, which it takes (and so
// clears). The list keeps that condition until a search replaces it. Call it from the
// list's IniForm in place of the base's.
void IniListWithCondition(TfrmRootBaseInfo &list, const SqlCondition &fixed);

} // namespace tvx::frame
