/*
 * Adds a chart and its controls to a report window. The constructor rearranges the base window's
 * layout and connects the controls; the chart itself comes from a separately loaded module in the
 * first IniForm(). From then on each opened result arrives through the base's reportOpened signal
 * and is drawn by BindCharts(). While the module is missing, m_chart stays null, the handlers do
 * nothing and the grid works as usual.
 */
#include "backoffice/reports/forms/TfrmRootQryChart.h"

#include "backoffice/reports/forms/QueryChart.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>

namespace tvx::reports {

namespace {

const QString HideConditionText = QStringLiteral("Hide Condition");
const QString ShowConditionText = QStringLiteral("Show Condition");

// The position is set before any signal is connected, so it reaches no chart at this point. All
// bars run from 0 to 100, which means that the zoom can only shrink from the chart's own size.
QSlider *trackBar(QWidget *parent, const char *name, int position)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setValue(position);
    return bar;
}

} // namespace

TfrmRootQryChart::TfrmRootQryChart(QWidget *parent)
    : TfrmRootReport(parent), m_chartPanel(new QWidget(this)), m_kind(new QComboBox(this)),
      m_depth(new QCheckBox(QStringLiteral("3D"), this)), m_zoom(trackBar(this, "suiTrackBar1", 100)),
      m_rotation(trackBar(this, "suiTrackBar2", 0)), m_elevation(trackBar(this, "suiTrackBar3", 0)),
      m_save(new QPushButton(QStringLiteral("Save Picture"), this))
{
    m_chartPanel->setObjectName(QStringLiteral("pnlChart"));
    m_kind->setObjectName(QStringLiteral("cmbChartType"));
    // The order of the entries matters: the handler goes by index, where 1 is the pie and anything
    // else the bar chart.
    m_kind->addItems({QStringLiteral("Bar"), QStringLiteral("Pie ")});
    m_depth->setObjectName(QStringLiteral("suiCheckBox1"));
    m_depth->setChecked(true);
    m_save->setObjectName(QStringLiteral("SpeedButton1"));

    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->addWidget(m_kind);
    sideLayout->addWidget(m_depth);
    for (const auto &[caption, bar] : {std::pair{"Zoom", m_zoom}, std::pair{"Rotation", m_rotation},
                                       std::pair{"Elevation", m_elevation}}) {
        sideLayout->addWidget(new QLabel(QString::fromLatin1(caption), side));
        sideLayout->addWidget(bar);
    }
    sideLayout->addWidget(m_save);
    sideLayout->addStretch(1);
    auto *chartLayout = new QHBoxLayout(m_chartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(side);
    m_chartPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_chartPanel, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        QAction *save = menu.addAction(QStringLiteral("保存图形"));
        save->setObjectName(QStringLiteral("N11"));
        // exec() returns null when the menu is dismissed, so nothing is saved then. It wants
        // screen coordinates, while the signal gives a point within the panel.
        if (menu.exec(m_chartPanel->mapToGlobal(at)) == save)
            SavePicture();
    });

    // The grid sits under the chart, below a splitter.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // The base constructor put the grid panel into this window's vertical layout. It has to leave
    // that layout before the splitter takes it over.
    layout->removeWidget(pnlReport());
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_chartPanel);
    splitter->addWidget(pnlReport());
    // Index 0 is the chart panel: it takes the extra height when the window grows.
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter, 1);

    // The base created this action and connected it to the virtual DrillDown(), which this class
    // overrides to toggle the grid. A new caption is therefore enough to turn it into the toggle.
    auto *gridToggle = findChild<QAction *>(QStringLiteral("tbB"));
    gridToggle->setText(HideConditionText);
    gridToggle->setVisible(true);

    connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_chart)
            m_chart->setKind(index == 1 ? ChartKind::Pie : ChartKind::Bar);
    });
    connect(m_depth, &QCheckBox::toggled, this, &TfrmRootQryChart::applyDepth);
    connect(m_rotation, &QSlider::valueChanged, this, &TfrmRootQryChart::applyDepth);
    connect(m_elevation, &QSlider::valueChanged, this, &TfrmRootQryChart::applyDepth);
    connect(m_zoom, &QSlider::valueChanged, this, [this](int value) {
        if (m_chart)
            m_chart->setZoom(value);
    });
    connect(m_save, &QPushButton::clicked, this, &TfrmRootQryChart::SavePicture);
    // The base emits this after the new rows are in place, so searches, time presets and refreshes
    // all redraw the chart.
    connect(this, &TfrmRootReport::reportOpened, this, [this] {
        if (m_chart)
            BindCharts();
    });
}

// The names are only stored here and looked up when drawing, so they must be set before the first
// IniForm() for the first chart to show data.
void TfrmRootQryChart::setChartColumns(const QString &labels, const QString &values)
{
    m_xValue = labels;
    m_yValue = values;
}

// The chart is created before the base opens the report, so that the first reportOpened already
// finds it. A failed load leaves m_chart null, and the next call tries again.
void TfrmRootQryChart::IniForm()
{
    if (!m_chart) {
        Result<QueryChart *> chart = CreateQueryChart(QueryChartModulePath(), m_chartPanel);
        if (chart) {
            m_chart = *chart;
            // Index 0 places the chart to the left of the column of controls, and the stretch of 1
            // gives it the free width.
            static_cast<QHBoxLayout *>(m_chartPanel->layout())->insertWidget(0, m_chart->widget(), 1);
            // The controls got their starting positions before there was a chart, so they are
            // handed over now.
            applyDepth();
        } else {
            frame::ShowErrorBox(chart.error());
        }
    }
    TfrmRootReport::IniForm();
    // The base offers "List" to total windows only; here the button toggles the grid.
    findChild<QAction *>(QStringLiteral("tbB"))->setVisible(true);
    // The title is read after the base has finished, so the chart is drawn once more with it. This
    // also draws an empty, titled chart when the base opened no result.
    m_strTitle = windowTitle();
    if (m_chart)
        BindCharts();
}

// m_chart must not be null; the callers here test it. A column missing from the result has a
// negative index, the loop then does not run and the chart is emptied. Otherwise both lists grow
// together: rows A/3 and B/5 give labels A, B and values 3, 5.
void TfrmRootQryChart::BindCharts()
{
    QStringList labels;
    QList<double> values;
    const db::DataSet &rows = dtsReport();
    const int label = rows.fieldIndex(m_xValue);
    const int value = rows.fieldIndex(m_yValue);
    for (int row = 0; label >= 0 && value >= 0 && row < rows.rowCount(); ++row) {
        labels << rows.valueAt(row, label).toString();
        values << rows.numberAt(row, value);
    }
    m_chart->plot(m_strTitle, labels, values);
}

// Reads all three controls whichever one changed, because the chart takes the depth settings in
// one call.
void TfrmRootQryChart::applyDepth()
{
    if (m_chart)
        m_chart->setDepth(m_depth->isChecked(), m_rotation->value(), m_elevation->value());
}

void TfrmRootQryChart::DrillDown(int viewType)
{
    Q_UNUSED(viewType);
    toggleGrid();
}

// The caption is the state. "Hide Condition" means the grid is shown, so a click hides it and sets
// "Show Condition"; the next click reverses both. Changing one without the other would turn the
// toggle round.
void TfrmRootQryChart::toggleGrid()
{
    auto *toggle = findChild<QAction *>(QStringLiteral("tbB"));
    const bool hide = toggle->text() == HideConditionText;
    pnlReport()->setVisible(!hide);
    toggle->setText(hide ? ShowConditionText : HideConditionText);
}

void TfrmRootQryChart::SavePicture()
{
    if (!m_chart)
        return;
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SavePictureDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
    // A name typed without an extension, such as "sales", becomes "sales.bmp".
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    if (Status saved = m_chart->savePicture(dialog.selectedFiles().constFirst()); !saved)
        frame::ShowErrorBox(saved.error());
}

} // namespace tvx::reports
