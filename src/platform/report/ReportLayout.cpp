/*
 * Lays the bands of a compiled report out on pages from top to bottom, before any object is
 * evaluated. One pass walks the masters' data rows, opens and closes groups where their values
 * change, and breaks the page when a band would run into the page footers. Printed rows go into
 * one list; placements refer to them by index, or through a scope, a half-open range of that list.
 * A scope's end is filled in after the bands that use it may have been placed, so context rows are
 * to be read from the finished layout.
 */
#include "platform/report/ReportLayout.h"

#include "platform/db/ValueCompare.h"

namespace tvx::report {

namespace {

// Rows that fill a page exactly must not be pushed to the next one by rounding (millimetres).
constexpr double Tolerance = 1e-4;

class Paginator {
public:
    Paginator(const CompiledReport &report, const ReportLayout::GroupValue &groupValue)
        : m_report(report), m_groupValue(groupValue)
    {
        // The footers' room is set aside before anything is placed: 277 mm of printable height
        // with two 5 mm footers lets the body run down to 267 mm.
        double footers = 0;
        for (int band : report.plan.pageFooters)
            footers += height(band);
        m_bodyBottom = report.report->page.printable().height() - footers;
    }

    Result<ReportLayout> run()
    {
        // Scope 0, the whole report, has to be the first one pushed, because titles, summaries and
        // data rows refer to it by that number; its end is set after the last row.
        m_out.scopes.push_back({0, 0});
        startPage();
        for (const BandPlan::Master &master : m_report.plan.masters) {
            if (Status s = runMaster(master); !s)
                return Result<ReportLayout>::failure(s.error());
        }
        for (int band : m_report.plan.summaries)
            place(band, 0, Placement::Context::Last);
        finishPage();
        m_out.scopes[0].second = int(m_out.rows.size());
        return std::move(m_out);
    }

private:
    double height(int band) const { return m_report.report->bands.at(band).height; }

    void add(int band, int scope, Placement::Context context, int row = -1)
    {
        m_out.pages.last().append(Placement{band, m_y, row, scope, context});
        m_y += height(band);
    }

    void startPage()
    {
        m_out.pages.append(QList<Placement>());
        m_y = 0;
        m_pageHasBody = false;
        const int first = int(m_out.rows.size());
        m_pageScope = int(m_out.scopes.size());
        m_out.scopes.push_back({first, first});
        if (m_out.pages.size() == 1) {
            for (int band : m_report.plan.titles)
                add(band, 0, Placement::Context::First);
            // Titles count as body, so a first band that does not fit below them moves to page 2;
            // on a page with only headers it would be placed regardless.
            m_pageHasBody = !m_report.plan.titles.isEmpty();
        }
        for (int band : m_report.plan.pageHeaders)
            add(band, m_pageScope, Placement::Context::First);
    }

    void finishPage()
    {
        // The row that caused the break is not in the list yet, so it belongs to the next page's
        // scope. Footers then start at the body's bottom, however little the page holds.
        m_out.scopes[m_pageScope].second = int(m_out.rows.size());
        m_y = m_bodyBottom;
        for (int band : m_report.plan.pageFooters)
            add(band, m_pageScope, Placement::Context::Last);
    }

    // A band that does not fit goes to the next page; one taller than a whole page is
    // placed anyway (and cut off) rather than paging for ever.
    void makeRoom(int band)
    {
        // With the body ending at 267 and m_y at 260, a 7 mm band stays and an 8 mm one moves on.
        if (m_pageHasBody && m_y + height(band) > m_bodyBottom + Tolerance) {
            finishPage();
            startPage();
        }
        m_pageHasBody = true;
    }

    void place(int band, int scope, Placement::Context context)
    {
        makeRoom(band);
        add(band, scope, context);
    }

    void placeRow(const PrintedRow &row)
    {
        // Room is made before the row is recorded: a page break closes the page's scope at the
        // current row count, and would otherwise count this row in the totals of the page it did
        // not fit on.
        makeRoom(row.band);
        m_out.rows.push_back(row);
        add(row.band, 0, Placement::Context::Own, int(m_out.rows.size()) - 1);
    }

    void closeGroups(const BandPlan::Master &master, QList<int> &scopes, int from)
    {
        // Closes the innermost group first, so footers mirror the headers. A negative footer means
        // the level has none, but its scope is closed all the same.
        for (int level = int(master.groupHeaders.size()) - 1; level >= from; --level) {
            m_out.scopes[scopes[level]].second = int(m_out.rows.size());
            if (master.groupFooters[level] >= 0)
                place(master.groupFooters[level], scopes[level], Placement::Context::Last);
        }
    }

    void printDetails(const BandPlan::Master &master, const PrintedRow &masterRow)
    {
        // An unlinked detail band prints all its rows under each master row. `masterRow` is the
        // caller's own copy, not an element of m_out.rows, which may reallocate as rows are added.
        for (int band : master.details) {
            const ReportBand &detail = *m_report.bands.at(band).band;
            const db::DataSet *rows = m_report.bands.at(band).dataSet;
            const bool linked = !detail.detailKey.isEmpty();
            const QVariant key = linked ? masterRow.master->value(masterRow.masterRow, detail.masterKey) : QVariant();
            int line = 0;
            for (int r = 0; r < rows->rowCount(); ++r) {
                if (linked && !db::sameValue(rows->value(r, detail.detailKey), key, Qt::CaseInsensitive))
                    continue;
                PrintedRow row = masterRow;
                row.band = band;
                row.detail = rows;
                row.detailRow = r;
                row.line = ++line;
                placeRow(row);
            }
        }
    }

    Status runMaster(const BandPlan::Master &master)
    {
        const db::DataSet *data = m_report.bands.at(master.band).dataSet;
        const int count = data ? data->rowCount() : 1;
        const int levels = int(master.groupHeaders.size());
        QList<QVariant> current(levels);
        QList<int> scopes(levels, -1);
        for (int r = 0; r < count; ++r) {
            const PrintedRow row{master.band, data, data ? r : -1, nullptr, -1, r + 1};
            QList<QVariant> values;
            for (int header : master.groupHeaders) {
                const auto value = m_groupValue(header, row);
                if (!value)
                    return Status::failure(value.error());
                values.append(*value);
            }
            // `changed` is the outermost level whose value differs; it and all levels inside it
            // restart. After (A, x), a row (A, y) gives 1 and restarts the inner group only, while
            // (B, x) gives 0 and restarts both, although x is the same. The old groups close
            // before the new row is recorded, so their footers show the previous row.
            int changed = 0;
            if (r > 0) {
                while (changed < levels && db::sameValue(values[changed], current[changed], Qt::CaseInsensitive))
                    ++changed;
                closeGroups(master, scopes, changed);
            }
            for (int level = changed; level < levels; ++level) {
                scopes[level] = int(m_out.scopes.size());
                m_out.scopes.push_back({int(m_out.rows.size()), int(m_out.rows.size())});
                place(master.groupHeaders[level], scopes[level], Placement::Context::First);
            }
            current = values;
            placeRow(row);
            printDetails(master, row);
        }
        // Without rows no group was opened, and `scopes` still holds -1, which is no valid index.
        if (count > 0)
            closeGroups(master, scopes, 0);
        return {};
    }

    const CompiledReport &m_report;
    const ReportLayout::GroupValue &m_groupValue;
    ReportLayout m_out;
    double m_y = 0;
    double m_bodyBottom = 0;
    bool m_pageHasBody = false;
    int m_pageScope = 0;
};

} // namespace

Result<ReportLayout> ReportLayout::build(const CompiledReport &report, const GroupValue &groupValue)
{
    return Paginator(report, groupValue).run();
}

const PrintedRow *ReportLayout::contextRow(const Placement &placement) const
{
    if (placement.context == Placement::Context::Own)
        return placement.row >= 0 ? &rows.at(placement.row) : nullptr;
    // For a scope of [3, 7), First gives row 3 and Last gives row 6.
    const auto [begin, end] = scopes.at(placement.scope);
    if (begin >= end)
        return nullptr;
    return &rows.at(placement.context == Placement::Context::First ? begin : end - 1);
}

} // namespace tvx::report
