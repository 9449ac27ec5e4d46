#pragma once

#include "backoffice/frontdesk/forms/TfrmDeskRecordEdit.h"

class QComboBox;

namespace tvx::frontdesk {

// "Shop Info edit": a shop with the warehouse it sells from; "New" adds a warehouse.
class TfrmShopInfoEdit : public TfrmDeskRecordEdit {
    Q_OBJECT

public:
    explicit TfrmShopInfoEdit(QWidget *parent = nullptr);

protected:
    void RecordOpened() override;
    void NextRecordStarted() override;

private:
    void addStore();
    void loadStores();

    QComboBox *m_store;
};

} // namespace tvx::frontdesk
