#pragma once

#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"
#include "backoffice/masterdata/rules/BalanceInvariant.h"

#include <QString>

class QComboBox;

namespace tvx::masterdata {

class PickBox;

// What the supplier and client editors share: the type chosen in the type tree, the salesman
// chosen among the active salesmen, the price level and settlement kind lists, and the
// balance that moves with the initial amount.
class TfrmPartyEdit : public TfrmMasterRecordEdit {
    Q_OBJECT

public:
    TfrmPartyEdit(MasterKind kind, BalanceInvariant balance, QWidget *parent = nullptr);

    frame::RecordSaveResult SaveRecord() override;

protected:
    // The type box: shows `nameField`; a node picked in the type window `typeWindowClass`
    // sets `keyField`.
    PickBox *addTypeBox(const QString &caption, const QString &keyField, const QString &nameField,
                        const QString &typeWindowClass);
    PickBox *addSalesmanBox();
    // Item 0 blank, then "<prefix> 1" to "<prefix> 4"; the index is stored.
    QComboBox *addPriceLevel(const QString &caption, const QString &prefix);
    // Hidden: kept as it is, 0 settles on receipt, 1 monthly.
    QComboBox *addAccountType();

    Status BeforeWrite(db::DataSet &record) override;
    void RecordOpened() override;
    void NextRecordStarted() override;

private:
    void pickType();
    void pickSalesman();

    BalanceInvariant m_balance;
    QString m_typeKeyField;
    QString m_typeNameField;
    QString m_typeWindowClass;
};

} // namespace tvx::masterdata
