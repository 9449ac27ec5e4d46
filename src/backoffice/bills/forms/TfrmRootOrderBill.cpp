#include "backoffice/bills/forms/TfrmRootOrderBill.h"

#include "backoffice/bills/forms/lines/LineEntry.h"
#include "backoffice/frame/routines/metadata/DataSetRoutines.h"
#include "backoffice/frame/routines/common/MessageBoxes.h"

namespace tvx::frame {

TfrmRootOrderBill::TfrmRootOrderBill(QWidget *parent)
    : TfrmRootOrder(parent), m_lineEntry(new bills::LineEntry(*this))
{
}

void TfrmRootOrderBill::BillOpened()
{
    db::DataSet &lines = bill().lines;
    if (!lines.afterInsert) {
        lines.afterInsert = [this](db::DataSet &rows) { rows.setValue(QStringLiteral("SerialNo"), ++m_lastSerial); };
    }
    m_lastSerial = int(GetMaxInDataSet(lines, QStringLiteral("SerialNo")));
    if (Status st = PadDataSetRows(lines, ShownLineRows); !st)
        ShowErrorBox(st.error());
    m_lineEntry->linesOpened();
}

} // namespace tvx::frame
