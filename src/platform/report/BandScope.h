#pragma once

#include "platform/report/CompiledReport.h"
#include "platform/report/ExpressionScope.h"
#include "platform/report/ReportLayout.h"

#include <QStringList>

namespace tvx::report {

// Where a band's expressions are evaluated: one printed row (or none), the rows its totals
// add up, and the page.
//
// A name is, in this order: a variable the window set, a variable the template declares, a
// field of the row's detail or master data set, or PAGE#, TOTALPAGES, LINE#, DATE, TIME or
// REPORTTITLE (the title the printing window gives).
// A field of a data set that no band prints comes from that data set's current row.
//
// Totals add up the rows in scope of the bands that print a data set the argument names (or
// of the master bands when it names none that a band prints); nulls are left out.
class BandScope : public ExpressionScope {
public:
    struct Page {
        int number = 0;
        int count = 0;
    };

    // `layout` may be null while the layout is being built: totals are refused then.
    BandScope(const CompiledReport &report, const ReportLayout *layout, const PrintedRow *row,
              std::pair<int, int> scope, Page page);

    Result<QVariant> name(const QString &name) override;
    Result<QVariant> field(const QString &dataSet, const QString &field) override;
    Result<QVariant> aggregate(AggregateKind kind, const Expression &argument) override;
    const ReportFunction *function(const QString &name) const override;

private:
    Result<QVariant> variable(const QString &key, const Expression &expression);
    std::optional<QVariant> rowField(const QString &name) const;
    std::optional<QVariant> special(const QString &upper) const;
    QList<int> totalledBands(const Expression &argument) const;

    const CompiledReport &m_report;
    const ReportLayout *m_layout;
    const PrintedRow *m_row;
    std::pair<int, int> m_scope;
    Page m_page;
    bool m_inTotal = false;
    QStringList m_evaluating;  // variables being evaluated, to refuse a circular definition
};

} // namespace tvx::report
