/*
 * Passes the parent on to TfrmRoot and adds nothing else.
 */
#include "backoffice/frame/forms/base/TfrmRootSui.h"

namespace tvx::frame {

TfrmRootSui::TfrmRootSui(QWidget *parent) : TfrmRoot(parent) {}

} // namespace tvx::frame
