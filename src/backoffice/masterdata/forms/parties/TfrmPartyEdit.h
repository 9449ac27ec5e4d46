#pragma once

#include "backoffice/masterdata/forms/parties/TfrmMasterRecordEdit.h"
#include "backoffice/masterdata/rules/BalanceInvariant.h"

#include <QString>

namespace tvx::masterdata {

// What the supplier and client editors share: code and name, the type picked in the type
// tree, the salesman picked among the active salesmen, contact and bank fields, credit,
// initial amount with the balance that moves with it, price level and settlement kind.
class TfrmPartyEdit : public TfrmMasterRecordEdit {
    Q_OBJECT

public:
    // The columns and captions in which suppliers and clients differ.
    struct Layout {
        QString codeField;
        QString nameField;
        QString typeCaption;
        QString typeKeyField;
        QString typeNameField;
        QString typeWindowClass;  // the type tree the type is picked in
        QString creditDaysField;
        QString creditAmountField;
        QString initialCaption;   // of PreAmount
        QString priceLevelPrefix; // "<prefix> 1" to "<prefix> 4"
    };

    TfrmPartyEdit(MasterKind kind, BalanceInvariant balance, Layout layout, QWidget *parent = nullptr);

protected:
    // The rows common to both, in their order; a subclass puts its own rows between them.
    void addHeadFields();     // code, name, type, salesman
    void addContactFields();  // contact, telephones, post code, mail, web site, bank
    void addCreditFields();   // credit days and amount, initial amount, price level
    void addAddressFields();  // both addresses

    void RecordOpened() override;

private:
    void pickType();

    Layout m_layout;
};

} // namespace tvx::masterdata
