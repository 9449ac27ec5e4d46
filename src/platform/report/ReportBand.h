#pragma once

#include "platform/report/BandKind.h"
#include "platform/report/ReportObject.h"

#include <QList>
#include <QString>

namespace tvx::report {

// A band of a template (see BandKind for how each kind prints) and the objects on it.
struct ReportBand {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 10;  // millimetres
    QString dataSet;
    QString masterKey;
    QString detailKey;
    QString condition;
    QList<ReportObject> objects;

    bool isData() const { return kind == BandKind::MasterData || kind == BandKind::DetailData; }
    bool operator==(const ReportBand &) const = default;
};

} // namespace tvx::report
