#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "platform/report/CompiledReport.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace tvx::report {

// A data band printed for one row: the master row, and the detail row for a detail band.
struct PrintedRow {
    int band = -1;
    const db::DataSet *master = nullptr;
    int masterRow = -1;
    const db::DataSet *detail = nullptr;
    int detailRow = -1;
    int line = 0;  // LINE#: counted from 1 within the band's run of rows
};

// A band placed on a page, `y` millimetres below the top of the printable area.
struct Placement {
    // Which printed row the band's fields come from: its own (data bands), or the first or
    // last row of its scope (headers show the first row, footers the last).
    enum class Context { Own, First, Last };

    int band = -1;
    double y = 0;
    int row = -1;     // Own
    int scope = 0;    // the rows its totals add up: ReportLayout::scopes, 0 for the whole report
    Context context = Context::Own;
};

// The bands of a report laid out on pages. Band heights are fixed, so the layout is known
// before any object is evaluated; that is what lets a title print [TOTALPAGES] and totals.
struct ReportLayout {
    using GroupValue = std::function<Result<QVariant>(int groupHeader, const PrintedRow &row)>;

    QList<QList<Placement>> pages;
    std::vector<PrintedRow> rows;
    std::vector<std::pair<int, int>> scopes;  // [begin, end) into rows

    // Group headers' conditions are evaluated through `groupValue` for each master row.
    static Result<ReportLayout> build(const CompiledReport &report, const GroupValue &groupValue);

    // The printed row a placement takes its fields from; nullptr when its scope is empty.
    const PrintedRow *contextRow(const Placement &placement) const;
};

} // namespace tvx::report
