/*
 * Edits one set of mobile defaults, with the controls themselves as the only copy while the dialog
 * is open. IniForm reads the settings from the database and display puts them into the controls;
 * on OK, save collects them again through shown and writes them back. display and shown mirror
 * each other, so a new setting has to be added to both.
 */
#include "backoffice/reports/forms/pda/TfrmMobileSet.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tvx::reports {

namespace {

QSpinBox *countEdit(const char *name, QWidget *parent)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    // A QSpinBox stops at 99 by default, so a stored 150 would be shown, and saved again, as 99.
    // Values above 9999 are still cut to 9999.
    edit->setRange(0, 9999);
    return edit;
}

// A radio group of two choices, "0" for the first and "1" for the second.
QGroupBox *choiceGroup(const QString &title, QRadioButton *first, QRadioButton *second, QWidget *parent)
{
    // Adding the buttons to this layout makes the group box their parent. Radio buttons exclude
    // each other per parent, so without the boxes all six would form one group and only one could
    // be checked.
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

QRadioButton *choice(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TfrmMobileSet::TfrmMobileSet(QWidget *parent)
    : TfrmRootDialog(parent), m_addGoodsCount(countEdit("edtAddGoodsCount", this)),
      m_rptLines(countEdit("edtRptLines", this)), m_chart3D(new QCheckBox(QStringLiteral("2D"), this)),
      m_amountTotal(choice(QStringLiteral("Total By Amount"), "rbAmountTotal", this)),
      m_quantityTotal(choice(QStringLiteral("Total By Quantity"), "rbQuantityTotal", this)),
      m_line(choice(QStringLiteral("Line"), "rbLine", this)), m_bar(choice(QStringLiteral("Bar"), "rbBar", this)),
      m_date(choice(QStringLiteral("Total by Date"), "rbDate", this)),
      m_month(choice(QStringLiteral("Total by Month"), "rbMonth", this)),
      m_ok(frame::DialogButton(QStringLiteral("OK"), "btnOK", this)),
      m_cancel(frame::DialogButton(QStringLiteral("Cancel"), "btnCancel", this))
{
    setObjectName(QStringLiteral("frmMobileSet"));
    setWindowTitle(QStringLiteral("Mobile Paramters"));
    m_chart3D->setObjectName(QStringLiteral("chkChart3D"));

    auto *report = new QGroupBox(QStringLiteral("Default Report "), this);
    auto *reportLayout = new QFormLayout(report);
    reportLayout->addRow(QStringLiteral("Lines When Add Goods"), m_addGoodsCount);
    reportLayout->addRow(QStringLiteral("Line When Show Report"), m_rptLines);

    auto *chart = new QGroupBox(QStringLiteral("Default chart"), this);
    auto *chartLayout = new QVBoxLayout(chart);
    chartLayout->addWidget(m_chart3D);
    chartLayout->addWidget(choiceGroup(QStringLiteral("Total Type"), m_amountTotal, m_quantityTotal, chart));
    chartLayout->addWidget(choiceGroup(QStringLiteral("Chart Type"), m_line, m_bar, chart));
    chartLayout->addWidget(choiceGroup(QStringLiteral("Date Type"), m_date, m_month, chart));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(report);
    layout->addWidget(chart);
    layout->addLayout(frame::ButtonRow({m_ok, m_cancel}));

    // OK goes to save and not straight to accept, because the dialog may close only once the
    // settings are stored.
    connect(m_ok, &QPushButton::clicked, this, &TfrmMobileSet::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMobileSet::IniForm()
{
    TfrmRootDialog::IniForm();
    const Result<MobileSettings> settings = ReadMobileSettings(frame::DMFM().PADOConnetion1());
    if (!settings) {
        frame::ShowFailureBox(settings.error());
        // Default settings fill the controls after a failed read, so each radio pair still has a
        // checked button.
        display(MobileSettings{});
        return;
    }
    display(*settings);
}

// Only the chosen button of each pair is checked, and Qt then unchecks its neighbour. Calling
// setChecked(false) would not do, since Qt ignores it on the checked button of an exclusive group.
void TfrmMobileSet::display(const MobileSettings &settings)
{
    m_addGoodsCount->setValue(settings.addGoodsCount);
    m_rptLines->setValue(settings.rptLines);
    m_chart3D->setChecked(settings.chart3D);
    (settings.chartQuantityTotal ? m_quantityTotal : m_amountTotal)->setChecked(true);
    (settings.chartBar ? m_bar : m_line)->setChecked(true);
    (settings.chartMonth ? m_month : m_date)->setChecked(true);
}

MobileSettings TfrmMobileSet::shown() const
{
    // The values are matched to the fields of MobileSettings by position, so their order must
    // follow that struct. Only the second button of each pair is read: "Bar" with "Total by Date"
    // ends the list with true, false.
    return {m_addGoodsCount->value(), m_rptLines->value(), m_chart3D->isChecked(), m_quantityTotal->isChecked(),
            m_bar->isChecked(), m_month->isChecked()};
}

void TfrmMobileSet::save()
{
    // On failure the controls keep the user's input, so OK can be pressed again.
    if (const Status saved = SaveMobileSettings(frame::DMFM().PADOConnetion1(), shown()); !saved) {
        frame::ShowErrorBox(QStringLiteral("Save Error!\n") + saved.error());
        return;
    }
    accept();
}

} // namespace tvx::reports
