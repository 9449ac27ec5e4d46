/*
 * Passes a client number between an editor and its record: a record being added receives it, any
 * other supplies it, and one without the field is left alone.
 */
#include "backoffice/crm/forms/TfrmRootClientSet.h"

namespace tvx::crm {

TfrmRootClientSet::TfrmRootClientSet(QWidget *parent) : TfrmRootSet(parent) {}

void TfrmRootClientSet::TakeClientNo()
{
    db::DataSet &record = dtsBaseInfo();
    if (!record.hasField(QStringLiteral("ClientNo")))
        return;
    if (EditFlag() == frame::EditFlagAdd)
        record.setValue(QStringLiteral("ClientNo"), m_strClientNo);
    else
        m_strClientNo = record.text(QStringLiteral("ClientNo"));
}

} // namespace tvx::crm
