#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/frontdesk/forms/TfrmDeskRecordEdit.h"
#include "backoffice/frontdesk/rules/CardTopUps.h"

namespace tvx::masterdata {
class PickBox;
}

namespace tvx::frontdesk {

// "Add money to member card": a top-up of a stored-value card. The card's balance moves with
// the top-up in the same transaction.
class TfrmAddCardAmountEdit : public TfrmDeskRecordEdit {
    Q_OBJECT

public:
    explicit TfrmAddCardAmountEdit(QWidget *parent = nullptr);

    masterdata::PickBox *cardBox() const { return m_card; }
    // Looks the typed card up among the stored-value cards, or lets the operator pick one.
    void chooseCard();

protected:
    Status SaveInTransaction(db::Connection &connection, db::DataSet &record) override;
    void suibtSaveClick() override;
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;
    void RecordOpened() override;
    void NextRecordStarted() override;

private:
    CardTopUp current();

    masterdata::PickBox *m_card;
    CardTopUp m_loaded;
    bool m_choosing = false;
};

// The top-ups of stored-value cards.
class TfrmAddCardAmount : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmAddCardAmount(QWidget *parent = nullptr);
};

} // namespace tvx::frontdesk
