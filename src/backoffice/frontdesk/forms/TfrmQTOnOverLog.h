/*
 * The window for the shift log: filter boxes, a grid and the records it shows. The accessors hand
 * out the window's own widgets and data set, so their pointers and references are valid only as
 * long as the window lives.
 */
#pragma once

#include "backoffice/frame/forms/base/TfrmRootSui.h"
#include "platform/db/DataSet.h"
#include "shared/routines/SqlCondition.h"

class QDateEdit;
class QLineEdit;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frontdesk {

// "Cashier Log": the cashiers' shift records as the desks wrote them, with a simple search.
class TfrmQTOnOverLog : public frame::TfrmRootSui {
    Q_OBJECT

public:
    explicit TfrmQTOnOverLog(QWidget *parent = nullptr);
    ~TfrmQTOnOverLog() override;

    void IniForm() override;
    void Search();

    db::DataSet &records() { return m_records; }
    QDateEdit *takeOverFrom() const { return m_onFrom; }
    QDateEdit *takeOverTo() const { return m_onTo; }
    QDateEdit *handOverFrom() const { return m_overFrom; }
    QDateEdit *handOverTo() const { return m_overTo; }
    QLineEdit *shopName() const { return m_shop; }
    QLineEdit *cashierName() const { return m_cashier; }

private:
    // Replaces the records only if the query succeeds; without a connection it does nothing.
    void open(const frame::SqlCondition &where);

    // The grid holds a pointer to this object, which the destructor takes back.
    db::DataSet m_records;
    QDateEdit *m_onFrom;
    QDateEdit *m_onTo;
    QDateEdit *m_overFrom;
    QDateEdit *m_overTo;
    QLineEdit *m_shop;
    QLineEdit *m_cashier;
    grid::DataGrid *m_grid;
};

} // namespace tvx::frontdesk
