/*
 * Adds the barcode, label printing and goods photo windows to the shared module registry, which
 * takes each window class as a template argument and so needs its header here.
 */
#include "backoffice/masterdata/forms/barcodes/GoodsCodeWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/masterdata/forms/barcodes/TfrmPrintBarcode.h"
#include "backoffice/masterdata/forms/barcodes/TfrmSetBarCode.h"
#include "backoffice/masterdata/forms/photos/TfrmGoodsPhoto.h"

namespace tvx::masterdata {

void registerGoodsCodeWindows()
{
    frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    registry.add<TfrmSetBarCode>();
    registry.add<TfrmPrintBarcode>();
    registry.add<TfrmGoodsPhoto>();
}

} // namespace tvx::masterdata
