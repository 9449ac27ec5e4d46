#pragma once

#include "platform/report/BandKind.h"
#include "platform/report/BarcodeSymbol.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <memory>

namespace tvx::report {

// One object as printed on a page: its values evaluated, placed in millimetres from the
// paper's top-left corner. Its look is that of the template object it came from.
struct PreparedItem {
    int object = -1;  // PreparedReport::object()
    int line = -1;    // the printed band it belongs to, counted through the report
    BandKind band = BandKind::MasterData;
    QRectF rect;
    QString text;    // text objects; a barcode that cannot be encoded shows why
    QVariant value;  // the value itself when the text is one expression
    QImage picture;
    std::shared_ptr<const BarcodeSymbol> barcode;
};

} // namespace tvx::report
