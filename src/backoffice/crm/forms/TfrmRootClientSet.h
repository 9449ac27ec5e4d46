#pragma once

#include "backoffice/frame/forms/data/TfrmRootSet.h"

namespace tvx::crm {

// The record editor of a record that belongs to one client. The opener sets ClientNo before
// every show; a new record takes it, an edited one gives its own back.
class TfrmRootClientSet : public frame::TfrmRootSet {
    Q_OBJECT

public:
    explicit TfrmRootClientSet(QWidget *parent = nullptr);

    const QString &ClientNo() const { return m_strClientNo; }
    void setClientNo(const QString &clientNo) { m_strClientNo = clientNo; }

protected:
    // Puts the client into a new record or takes it from an edited one.
    void TakeClientNo();

private:
    QString m_strClientNo;
};

} // namespace tvx::crm
