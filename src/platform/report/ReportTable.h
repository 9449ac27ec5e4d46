#pragma once

#include "platform/report/PreparedReport.h"

#include <QList>

namespace tvx::report {

// The texts of a prepared report line by line, as the worksheet and RTF exports write them.
class ReportTable {
public:
    struct Line {
        int page = 0;
        BandKind band = BandKind::MasterData;
        QList<const PreparedItem *> cells;  // text items, left to right
    };

    // Every printed band that has texts, in print order. Refers to the report's items.
    static QList<Line> lines(const PreparedReport &report);
};

} // namespace tvx::report
