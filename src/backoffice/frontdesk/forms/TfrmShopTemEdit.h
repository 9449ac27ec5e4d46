#pragma once

#include "backoffice/frontdesk/forms/TfrmDeskRecordEdit.h"

class QComboBox;

namespace tvx::frontdesk {

// "Shelves  data edit": a counter of a shop.
class TfrmShopTemEdit : public TfrmDeskRecordEdit {
    Q_OBJECT

public:
    explicit TfrmShopTemEdit(QWidget *parent = nullptr);

protected:
    void RecordOpened() override;

private:
    QComboBox *m_shop;
};

} // namespace tvx::frontdesk
