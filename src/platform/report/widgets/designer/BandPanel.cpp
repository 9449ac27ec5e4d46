/*
 * Edits the properties of one band in a form and reports them by signal. showBand() fills the
 * fields and keeps a copy of the band; apply(), which the fields' change signals lead to, reads
 * the fields back and emits changed() when they differ from that copy. While showBand() or
 * setDataSets() fills fields, m_showing makes apply() return at once, so values put in by code are
 * not taken for edits.
 */
#include "platform/report/widgets/designer/BandPanel.h"

#include "platform/report/TemplateJson.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>

namespace tvx::report {

namespace {

void setText(QLineEdit *edit, const QString &text)
{
    // An equal text is left alone, because QLineEdit::setText() moves the cursor and clears the
    // undo history even then.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

BandPanel::BandPanel(QWidget *parent) : QWidget(parent), m_form(new QFormLayout(this))
{
    setObjectName(QStringLiteral("BandPanel"));
    m_form->setContentsMargins(4, 4, 4, 4);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cmbBandKind"));
    // The entries follow BandKindNames, so an entry's index is the BandKind value; showBand() and
    // apply() cast between the two.
    for (const QString &kind : json::BandKindNames)
        m_kind->addItem(kind);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtBandName"));
    m_height = new QDoubleSpinBox(this);
    m_height->setObjectName(QStringLiteral("spnBandHeight"));
    m_height->setRange(0, 10000);
    m_height->setDecimals(1);
    m_height->setSingleStep(0.5);
    m_height->setSuffix(QStringLiteral(" mm"));
    // Typing 12.5 reports one value when the entry is finished, not one for each digit on the way.
    m_height->setKeyboardTracking(false);
    m_dataSet = new QComboBox(this);
    m_dataSet->setObjectName(QStringLiteral("cmbBandDataSet"));
    m_dataSet->setEditable(true);
    m_masterKey = new QLineEdit(this);
    m_detailKey = new QLineEdit(this);
    m_condition = new QLineEdit(this);
    m_condition->setPlaceholderText(QStringLiteral("[DataSet.\"Field\"]"));
    m_form->addRow(tr("Kind"), m_kind);
    m_form->addRow(tr("Name"), m_name);
    m_form->addRow(tr("Height"), m_height);
    m_form->addRow(tr("Data set"), m_dataSet);
    m_form->addRow(tr("Master field"), m_masterKey);
    m_form->addRow(tr("Detail field"), m_detailKey);
    m_form->addRow(tr("Group condition"), m_condition);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &BandPanel::apply);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, &BandPanel::apply);
    connect(m_dataSet, &QComboBox::currentTextChanged, this, &BandPanel::apply);
    for (QLineEdit *edit : {m_name, m_masterKey, m_detailKey, m_condition})
        connect(edit, &QLineEdit::editingFinished, this, &BandPanel::apply);
}

void BandPanel::setDataSets(const QStringList &names)
{
    m_showing = true;
    // Clearing the box loses its text, which may be typed and not be among the names, so it is
    // kept and put back.
    const QString current = m_dataSet->currentText();
    m_dataSet->clear();
    m_dataSet->addItem(QString());
    m_dataSet->addItems(names);
    m_dataSet->setCurrentText(current);
    m_showing = false;
}

void BandPanel::showRows(BandKind kind)
{
    const bool data = kind == BandKind::MasterData || kind == BandKind::DetailData;
    m_form->setRowVisible(m_dataSet, data);
    m_form->setRowVisible(m_masterKey, kind == BandKind::DetailData);
    m_form->setRowVisible(m_detailKey, kind == BandKind::DetailData);
    m_form->setRowVisible(m_condition, kind == BandKind::GroupHeader);
}

void BandPanel::showBand(const ReportBand &band)
{
    m_showing = true;
    m_band = band;
    // The band that apply() emits is built from this copy and so has no objects; a receiver must
    // take the properties alone from it.
    m_band.objects.clear();
    showRows(band.kind);
    m_kind->setCurrentIndex(int(band.kind));
    setText(m_name, band.name);
    m_height->setValue(band.height);
    if (m_dataSet->currentText() != band.dataSet)
        m_dataSet->setCurrentText(band.dataSet);
    setText(m_masterKey, band.masterKey);
    setText(m_detailKey, band.detailKey);
    setText(m_condition, band.condition);
    m_showing = false;
}

void BandPanel::apply()
{
    if (m_showing)
        return;
    ReportBand b = m_band;
    b.kind = BandKind(m_kind->currentIndex());
    b.name = m_name->text();
    b.height = m_height->value();
    b.dataSet = m_dataSet->currentText().trimmed();
    b.masterKey = m_masterKey->text().trimmed();
    b.detailKey = m_detailKey->text().trimmed();
    b.condition = m_condition->text().trimmed();
    // editingFinished also comes when a field merely loses the focus, so this ends the calls that
    // changed nothing.
    if (b == m_band)
        return;
    // The copy is renewed before the signal, so a slot that answers with showBand() has the last
    // word.
    m_band = b;
    showRows(b.kind);
    emit changed(b);
}

} // namespace tvx::report
