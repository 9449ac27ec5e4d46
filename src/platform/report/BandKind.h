#pragma once

namespace tvx::report {

// How a band prints:
// - ReportTitle: once, at the top of the first page.
// - PageHeader, PageFooter: on every page, at its top (below the title) and at its bottom.
// - MasterData: once per row of `dataSet` (once in all when no data set is named).
// - DetailData: below each row of the master data band before it, once per row of `dataSet`
//   whose `detailKey` equals the master row's `masterKey` (every row when no keys are set).
// - GroupHeader: before the master data band that follows it, whenever the value of
//   `condition` changes from one master row to the next; group headers in a row nest, the
//   first being the outermost.
// - GroupFooter: after the group's last rows; the footers after a master band close its
//   groups from the innermost outwards.
// - Summary: once, after the last data.
enum class BandKind { ReportTitle, PageHeader, MasterData, DetailData, GroupHeader, GroupFooter, PageFooter, Summary };

} // namespace tvx::report
