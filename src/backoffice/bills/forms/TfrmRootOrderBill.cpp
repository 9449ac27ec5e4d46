#include "backoffice/bills/forms/TfrmRootOrderBill.h"

#include "backoffice/bills/forms/pickers/CollateMoney.h"
#include "backoffice/bills/forms/pickers/HeaderPickers.h"
#include "backoffice/bills/forms/pickers/LinePickers.h"
#include "backoffice/frame/routines/metadata/DataSetRoutines.h"
#include "backoffice/frame/routines/common/MessageBoxes.h"

namespace tvx::frame {

TfrmRootOrderBill::TfrmRootOrderBill(QWidget *parent)
    : TfrmRootOrder(parent), m_headerPickers(new bills::HeaderPickers(*this)), m_linePickers(new bills::LinePickers(*this))
{
}

void TfrmRootOrderBill::IniForm()
{
    const bool first = !m_linePickersAttached;
    TfrmRootOrder::IniForm();
    if (first) {
        m_linePickersAttached = true;
        m_linePickers->attach();
    }
}

QLineEdit *TfrmRootOrderBill::addHeaderPicker(const QString &caption, bills::HeaderReference reference)
{
    return m_headerPickers->add(caption, reference);
}

void TfrmRootOrderBill::PickClient() { m_headerPickers->pick(bills::HeaderReference::Client); }

void TfrmRootOrderBill::bindCollateMoney(QCheckBox &box) { m_collateMoney = new bills::CollateMoney(*this, box); }

void TfrmRootOrderBill::BillOpened()
{
    db::DataSet &lines = bill().lines;
    if (!lines.afterInsert) {
        lines.afterInsert = [this](db::DataSet &rows) { rows.setValue(QStringLiteral("SerialNo"), ++m_lastSerial); };
    }
    m_lastSerial = int(GetMaxInDataSet(lines, QStringLiteral("SerialNo")));
    if (Status st = PadDataSetRows(lines, ShownLineRows); !st)
        ShowErrorBox(st.error());
    const db::DataSet &header = bill().header;
    if (m_collateMoney && header.hasField(QStringLiteral("CollateType")))
        m_collateMoney->showStored(!header.isEmpty() && header.value(0, QStringLiteral("CollateType")).toInt() == 1);
}

} // namespace tvx::frame
