/*
 * Draws one set of labels and values as a bar chart and as a pie chart, kept as two pages of a
 * stacked widget. Plot, depth and zoom calls go to both pages, so switching the kind only changes
 * the visible page and needs no new data. An exported C function creates the view and hands it out
 * as the abstract chart interface.
 */
#include "backoffice/reports/chart/QueryChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsDropShadowEffect>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tvx::reports {

namespace {

QChartView *makeView(QWidget *parent)
{
    auto *view = new QChartView(new QChart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setRubberBand(QChartView::NoRubberBand);
    view->chart()->legend()->setAlignment(Qt::AlignRight);
    return view;
}

} // namespace

// makeView needs m_pages as parent, so m_pages must stay declared before m_bar and m_pie in the
// class.
QueryChartView::QueryChartView(QWidget *parent)
    : QWidget(parent), m_pages(new QStackedWidget(this)), m_bar(makeView(m_pages)), m_pie(makeView(m_pages)),
      m_barSeries(new QBarSeries), m_categories(new QBarCategoryAxis), m_values(new QValueAxis),
      m_pieSeries(new QPieSeries)
{
    m_bar->setObjectName(QStringLiteral("DBChart2"));
    m_pie->setObjectName(QStringLiteral("DBChart1"));
    m_barSeries->setLabelsVisible(true);
    m_bar->chart()->addSeries(m_barSeries);
    m_bar->chart()->addAxis(m_categories, Qt::AlignBottom);
    m_bar->chart()->addAxis(m_values, Qt::AlignLeft);
    // A series can be attached only to axes of the chart it is on, so addSeries and addAxis come
    // first.
    m_barSeries->attachAxis(m_categories);
    m_barSeries->attachAxis(m_values);
    m_pie->chart()->addSeries(m_pieSeries);
    m_pages->addWidget(m_bar);
    m_pages->addWidget(m_pie);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
}

void QueryChartView::plot(const QString &title, const QStringList &labels, const QList<double> &values)
{
    m_labels = labels;
    m_bar->chart()->setTitle(title);
    m_pie->chart()->setTitle(title);

    // clear deletes the old bar set, hence a new one for each plot.
    m_barSeries->clear();
    m_categories->clear();
    auto *set = new QBarSet(title);
    double top = 0;
    for (const double value : values) {
        *set << value;
        top = std::max(top, value);
    }
    m_barSeries->append(set);
    m_categories->append(labels);
    // Leaves a tenth free above the highest bar: a top of 100 gives 0 to 110. Without a positive
    // value the range is 0 to 1, so it is not empty.
    m_values->setRange(0, top > 0 ? top * 1.1 : 1);

    m_pieSeries->clear();
    double total = 0;
    for (const double value : values)
        total += std::max(0.0, value);
    for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i) {
        // Values below 0 count as 0 in the shares: 30, 10 and -5 give 75.0%, 25.0% and 0.0%.
        const double share = total > 0 ? std::max(0.0, values[i]) / total * 100 : 0;
        QPieSlice *slice = m_pieSeries->append(QStringLiteral("%1 %2%").arg(labels[i]).arg(share, 0, 'f', 1), values[i]);
        slice->setLabelVisible(true);
    }
}

void QueryChartView::setKind(ChartKind kind)
{
    m_kind = kind;
    m_pages->setCurrentWidget(shown());
}

QChartView *QueryChartView::shown() const { return m_kind == ChartKind::Pie ? m_pie : m_bar; }

void QueryChartView::setDepth(bool on, int rotation, int elevation)
{
    for (QChartView *view : {m_bar, m_pie}) {
        if (!on) {
            view->chart()->setGraphicsEffect(nullptr);
            continue;
        }
        // The shadow goes round the chart as the rotation grows and lengthens as it is lifted.
        const double angle = std::clamp(rotation, 0, 100) / 100.0 * 2 * std::numbers::pi;
        // Elevation 0 to 100 gives a length of 6 to 16. Rotation 0 casts the shadow to the lower
        // right, 25 to the lower left.
        const double depth = 6 + std::clamp(elevation, 0, 100) / 10.0;
        // A graphics effect belongs to one item, so each chart gets its own; setGraphicsEffect
        // deletes the previous one.
        auto *shadow = new QGraphicsDropShadowEffect;
        shadow->setBlurRadius(depth);
        shadow->setOffset(depth * std::cos(angle + std::numbers::pi / 4), depth * std::sin(angle + std::numbers::pi / 4));
        view->chart()->setGraphicsEffect(shadow);
    }
}

void QueryChartView::setZoom(int percent)
{
    const double scale = std::clamp(percent, 1, 100) / 100.0;
    for (QChartView *view : {m_bar, m_pie}) {
        // Scaling around the centre keeps the chart in the middle; the origin is set anew because
        // the size may have changed.
        view->chart()->setTransformOriginPoint(view->chart()->rect().center());
        view->chart()->setScale(scale);
    }
}

Status QueryChartView::savePicture(const QString &fileName)
{
    // The visible page is grabbed as displayed and written as BMP whatever the file's extension.
    if (!shown()->grab().save(fileName, "BMP"))
        return Status::failure(QStringLiteral("The picture could not be written to %1.").arg(fileName));
    return {};
}

} // namespace tvx::reports

// C linkage keeps the name unmangled, so the function can be looked up by name in a loaded
// library.
extern "C" Q_DECL_EXPORT tvx::reports::QueryChart *tvx_create_query_chart(QWidget *parent)
{
    return new tvx::reports::QueryChartView(parent);
}
