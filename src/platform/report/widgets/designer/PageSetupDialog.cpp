/*
 * Edits a copy of a page's paper size, orientation and margins. The constructor fills the fields
 * from the given page, choosing a paper from the list merely fills the width and height boxes, and
 * page() reads the boxes back, so the list entry itself is not part of the result. The caller asks
 * for page() once the dialog was accepted.
 */
#include "platform/report/widgets/designer/PageSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

#include <array>

namespace tvx::report {

namespace {

struct Paper {
    const char *name;
    double width;
    double height;
};

// The usual sheets, upright; any other size is typed.
constexpr std::array<Paper, 5> Papers{{{"A4", 210, 297}, {"A5", 148, 210}, {"B5", 176, 250},
                                       {"Letter", 215.9, 279.4}, {"A3", 297, 420}}};

} // namespace

PageSetupDialog::PageSetupDialog(const ReportPage &page, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(tr("Page setup"));
    auto *form = new QFormLayout(this);
    m_paper = new QComboBox(this);
    for (const Paper &p : Papers)
        m_paper->addItem(QString::fromLatin1(p.name));
    m_paper->addItem(tr("Custom"));
    m_width = millimetres(page.paperWidth, 10);
    m_height = millimetres(page.paperHeight, 10);
    m_landscape = new QCheckBox(tr("Landscape"), this);
    m_landscape->setChecked(page.landscape);
    const double sides[4] = {page.margins.left(), page.margins.top(), page.margins.right(), page.margins.bottom()};
    for (int i = 0; i < 4; ++i)
        m_margins[i] = millimetres(sides[i], 0);
    // One past the last sheet is the Custom entry added above. A page of 210 x 297 finds A4 at
    // index 0; 297 x 210 matches no upright sheet and stays at 5, Custom.
    int chosen = int(Papers.size());
    for (int i = 0; i < int(Papers.size()); ++i)
        if (qFuzzyCompare(Papers[i].width, page.paperWidth) && qFuzzyCompare(Papers[i].height, page.paperHeight))
            chosen = i;
    m_paper->setCurrentIndex(chosen);
    // activated comes from the operator's choice alone, so setting the index by code does not
    // overwrite the sizes.
    connect(m_paper, &QComboBox::activated, this, &PageSetupDialog::paperChosen);

    form->addRow(tr("Paper"), m_paper);
    form->addRow(tr("Width"), m_width);
    form->addRow(tr("Height"), m_height);
    form->addRow(QString(), m_landscape);
    form->addRow(tr("Left margin"), m_margins[0]);
    form->addRow(tr("Top margin"), m_margins[1]);
    form->addRow(tr("Right margin"), m_margins[2]);
    form->addRow(tr("Bottom margin"), m_margins[3]);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QDoubleSpinBox *PageSetupDialog::millimetres(double value, double minimum)
{
    auto *spin = new QDoubleSpinBox(this);
    // The range must be set before the value: a new spin box ends at 99.99 and would cut 210 down
    // to that.
    spin->setRange(minimum, 2000);
    spin->setDecimals(1);
    spin->setSuffix(QStringLiteral(" mm"));
    spin->setValue(value);
    return spin;
}

void PageSetupDialog::paperChosen(int index)
{
    // Custom has index 5, past the table, and leaves the typed size as it is.
    if (index < 0 || index >= int(Papers.size()))
        return;
    m_width->setValue(Papers[index].width);
    m_height->setValue(Papers[index].height);
}

ReportPage PageSetupDialog::page() const
{
    ReportPage p;
    p.paperWidth = m_width->value();
    p.paperHeight = m_height->value();
    p.landscape = m_landscape->isChecked();
    // m_margins is in the order left, top, right, bottom that QMarginsF expects.
    p.margins = QMarginsF(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    return p;
}

} // namespace tvx::report
